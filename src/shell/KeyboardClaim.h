#pragma once
// The instruction editor's claim on the keyboard, decided by the order of the
// window system's events alone. The editor asks for the activation as a press
// opens it, and at a press on the canvas while it is open. A window manager
// that focuses a clicked window may do so after it carried out that request
// (its own focus handling runs late on a busy machine): the pressed window is
// activated again though the user did nothing more. Until the user's next
// press or key, each such activation of the pressed window is answered by
// asking again, a few times at most, so that the program never fights the
// window manager. Nothing here knows the toolkit.

namespace tz {

class KeyboardClaim {
public:
    // A top-level window, by identity only.
    using Window = const void*;
    // How many times one press may ask again.
    static constexpr int kAsksAgain = 3;

    // The editor asked for the activation after the user's press in `pressed`
    // (none: not after a press).
    void asked(Window pressed);
    // A window of the program was activated: whether the editor asks again.
    bool activated(Window w);
    // The user's press or key: what the claim waited for is over.
    void userInput() { drop(); }
    // The editor closed or was minimised.
    void drop();
    bool pending() const { return pressed_ != nullptr && asksLeft_ > 0; }

private:
    Window pressed_ = nullptr;
    int asksLeft_ = 0;
};

}  // namespace tz
