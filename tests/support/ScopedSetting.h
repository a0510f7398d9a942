#pragma once
// Sets a process-wide setting for the life of a scope: the old value comes
// back however the scope ends, also when a failed assertion returns early.
#include <utility>

namespace tz::test {

template <class T>
class ScopedSetting {
public:
    ScopedSetting(T& setting, T value) : setting_(setting), old_(std::exchange(setting, std::move(value))) {}
    ~ScopedSetting() { setting_ = std::move(old_); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    T& setting_;
    T old_;
};

}  // namespace tz::test
