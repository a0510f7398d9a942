// The pseudocode encoder. The listing follows the element keys alone: sorted by
// character code they give the chart in reading order, and comparing the length
// of each key with the one before tells whether the listing goes a level
// deeper, stays on its level or comes back up (closing what has ended).
#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "pseudocode/Pseudocode.h"
#include "canvas/CanvasView.h"
#include "state/Records.h"
#include "store/KeyOrder.h"
#include "store/RecordBytes.h"

namespace tz {

namespace {

enum class Step { Descent, Sibling, Ascent };

// The chart names a caption label or instruction box the scene does not hold.
struct MissingControl {};

bool isStructure(int kind) { return kind == 3 || kind == 4 || kind == 5 || kind == 7 || kind == 9; }

std::string_view withoutLast(std::string_view k) { return k.empty() ? k : k.substr(0, k.size() - 1); }

// Whether `prev` is `cur` with its last character one code lower, without
// carry ("21" before "22").
bool isPredecessor(std::string_view prev, std::string_view cur) {
    if (cur.empty()) return prev.empty();
    return prev.size() == cur.size() && prev.compare(0, prev.size() - 1, cur.substr(0, cur.size() - 1)) == 0 &&
           prev.back() == static_cast<char>(static_cast<unsigned char>(cur.back()) - 1);
}

bool keyOrderAllowed = true;

class Encoder {
public:
    // Lists into `lines` and `lineKeys`, whose strings are used again.
    Encoder(Context& c, ReadTrail& trail, std::vector<std::string>& lines, std::vector<std::string>& lineKeys)
        : c_(c), s_(c.store), trail_(trail), items_(lines), keys_out_(lineKeys),
          firstRecord_(static_cast<size_t>(c.store.recordCount(F_GENER))) {}
    ~Encoder() {
        // The lines made (before a failure too) stay listed; the strings of a
        // longer listing before go.
        if (!started_) return;
        items_.resize(lines_);
        keys_out_.resize(lines_);
    }
    // Whether the listing was begun (the list is then written over).
    bool started() const { return started_; }

    void run() {
        collect();
        // The list is cleared: its lines are written over from the first.
        started_ = true;

        add(" Begin ", c_.scene.TEXTO[0].Text, "1");
        if (keys_.empty()) return;
        std::string_view prev = keys_[0];
        for (size_t i = 1; i < keys_.size(); ++i) {
            const std::string_view cur = keys_[i];
            if (cur.size() > prev.size()) descent(cur);
            else if (cur.size() == prev.size()) sibling(cur, prev);
            else ascent(cur, prev);
            prev = cur;
        }
        trailingClosings();
    }

private:
    // Every non-blank key of "gener.DAT", sorted as the blank-padded key texts
    // sort by character code: a key comes right before the keys that extend it.
    void collect() {
        const long n = s_.recordCount(F_GENER);
        padded_.reserve(static_cast<size_t>(n) * KeyText::width);
        // Where each record's key lies among the padded ones; whether every
        // key is plain (no blank or mark inside, nothing below a blank), so
        // that the padded texts sort as the keys themselves do.
        std::vector<long> slotOf(static_cast<size_t>(n) + 1, -1);
        bool plain = true;
        for (long r = 1; r <= n; ++r) {
            const char* bytes = reinterpret_cast<const char*>(trail_.read(F_GENER, r));
            if (!bytes) break;
            const std::string_view k = TrimmedView(std::string_view(bytes, KeyText::width));
            if (k.empty()) continue;
            for (const char ch : k) {
                const auto u = static_cast<unsigned char>(ch);
                if (u <= 0x20 || u == 0xAB || u == 0xBB) plain = false;
            }
            firstRecord_.add(k, r);
            slotOf[static_cast<size_t>(r)] = static_cast<long>(padded_.size() / KeyText::width);
            KeyText padded;
            padded = k;
            padded_.insert(padded_.end(), padded.b.begin(), padded.b.end());
        }
        const size_t count = padded_.size() / KeyText::width;
        std::vector<const char*> order;
        if (plain && keyOrderAllowed) inKeyOrder(slotOf, count, order);
        if (order.size() != count) {
            order.resize(count);
            for (size_t i = 0; i < count; ++i) order[i] = padded_.data() + i * KeyText::width;
            std::sort(order.begin(), order.end(), KeyFieldLess{});
        }
        keys_.reserve(count);
        for (const char* k : order) keys_.push_back(TrimmedView(std::string_view(k, KeyText::width)));
    }

    // The padded keys in the order the work files keep the element keys in,
    // which is their sorted order when every key is plain; left short when
    // that order does not cover every key once.
    void inKeyOrder(const std::vector<long>& slotOf, size_t count, std::vector<const char*>& order) const {
        order.reserve(count);
        for (const auto& [key, records] : s_.elementsByKey()) {
            if (key.empty()) continue;
            for (const long r : records) {
                const long slot = r >= 1 && static_cast<size_t>(r) < slotOf.size() ? slotOf[static_cast<size_t>(r)] : -1;
                if (slot < 0 || order.size() == count) {
                    order.clear();
                    return;
                }
                order.push_back(padded_.data() + static_cast<size_t>(slot) * KeyText::width);
            }
        }
        if (order.size() != count) order.clear();
    }

    // The first record of "gener.DAT" whose key is `key`, read into ElementBuffer.
    bool lookUp(std::string_view key, ElementRecord& out) {
        const long r = key.empty() ? 0 : firstRecord_.at(key);
        const uint8_t* bytes = r > 0 ? trail_.read(F_GENER, r) : nullptr;
        if (!bytes) return false;
        out.fromBytes(bytes);
        return true;
    }
    bool exists(std::string_view key) const { return !key.empty() && firstRecord_.at(key) > 0; }

    ElementRecord current(std::string_view key) {
        ElementRecord e;
        lookUp(key, e);  // the key came from the same file
        return e;
    }

    // The next line of the listing, empty, its text to be appended: the list's
    // strings are used again, so a listing made over and over allocates little.
    std::string& line(std::string_view entry) {
        std::vector<std::string>& items = items_;
        std::vector<std::string>& keys = keys_out_;
        if (lines_ < items.size()) items[lines_].clear();
        else items.emplace_back();
        if (lines_ < keys.size()) keys[lines_].assign(entry);
        else keys.emplace_back(entry);
        return items[lines_++];
    }
    // Every line takes its key entry at once, so line k and entry k belong together.
    void add(std::string_view a, std::string_view b, std::string_view entry) {
        std::string& l = line(entry);
        l.reserve(a.size() + b.size());
        l.append(a).append(b);
    }
    // A line indented by `indent` blanks: the texts one after the other.
    void addIndented(size_t indent, std::initializer_list<std::string_view> parts, std::string_view entry) {
        std::string& l = line(entry);
        size_t n = indent;
        for (std::string_view p : parts) n += p.size();
        l.reserve(n);
        l.append(indent, ' ');
        for (std::string_view p : parts) l.append(p);
    }
    void addElse(size_t keyLength) { addIndented(keyLength > 0 ? 2 * (keyLength - 1) : 0, {"ELSE"}, "-1"); }

    std::string_view caption(const ElementRecord& e) {
        if (!c_.scene.TEXTO.IsLoaded(e.CaptionIndex)) throw MissingControl{};
        return TrimmedView(c_.scene.TEXTO[e.CaptionIndex].Text);
    }

    // The closing value of a structure's kind record (above 0: closed).
    float closingValue(const ElementRecord& e) {
        const long n = e.RecordNumber;
        auto at = [&](FileNo f, size_t offset) {
            const uint8_t* r = trail_.read(f, n);
            return r ? getF32(r + offset) : 0.0f;
        };
        switch (e.Kind) {
            case 3: return at(F_IF, bytes::condition::CloseY);
            case 4: return at(F_WHILE, bytes::condition::CloseY);
            case 5: return at(F_REPIT, bytes::repeat::UntilY);
            case 7: return at(F_CASOG, bytes::caseHead::CloseY);
            case 9: return at(F_FOR, bytes::condition::CloseY);
            default: return 0;
        }
    }
    bool isOpenStructure(const ElementRecord& e) { return isStructure(e.Kind) && !(closingValue(e) > 0); }

    int symbolType(const ElementRecord& e) {
        const long n = e.RecordNumber;
        const uint8_t* r = trail_.read(F_INIFI, n);
        return r ? getI16(r + bytes::terminal::SymbolType) : 0;
    }

    void descent(std::string_view cur) {
        ElementRecord e = current(cur);
        // The first element of an else side, with nothing listed on the true
        // side: whatever its kind, the ELSE comes first, as in the code.
        if (cur.size() >= 2 && cur.compare(cur.size() - 2, 2, "21") == 0 && !exists(withoutLast(cur))) {
            addElse(cur.size());
            e = current(cur);
        }
        opening(e, Step::Descent, cur);
    }

    void sibling(std::string_view cur, std::string_view prev) {
        if (!isPredecessor(prev, cur)) addElse(cur.size());
        opening(current(cur), Step::Sibling, cur);
    }

    void ascent(std::string_view cur, std::string_view previous) {
        const size_t ind = 2 * cur.size();
        // Close everything the previous element lay in down to the current level;
        // these lines take the current element's indentation.
        std::string prev(previous);
        while (prev.size() > cur.size()) {
            prev.pop_back();
            ElementRecord up;
            if (lookUp(prev, up)) {
                closing(up, ind);
            } else {
                // An IF's side stem: the IF is one character further up.
                prev.pop_back();
                prev += "21";
                if (exists(prev)) {
                    addIndented(ind, {"END (If)"}, "-1");
                    prev.resize(prev.size() - 2);
                } else {
                    prev.back() = '2';
                    prev.resize(prev.size() - 1);
                }
            }
        }
        if (!isPredecessor(prev, cur) && cur.size() >= 2 && cur[cur.size() - 2] == '2') addElse(cur.size());
        opening(current(cur), Step::Ascent, cur);
    }

    void opening(const ElementRecord& e, Step step, std::string_view k) {
        const size_t ind = 2 * k.size();
        switch (e.Kind) {
            case 2: processLines(e, k, ind); break;
            case 3: addIndented(ind, {"IF ", caption(e)}, k); break;
            case 4: addIndented(ind, {"WHILE ", caption(e), " DO "}, k); break;
            case 5: addIndented(ind, {step == Step::Sibling ? "Repeat " : "REPEAT "}, "-1"); break;
            case 6: {
                const int type = symbolType(e);
                if (step == Step::Descent) {
                    if (type != 1) addIndented(ind, {"End Program "}, k);
                } else if (type == 2) {
                    add("Begin", k, step == Step::Sibling ? "1" : "-1");
                } else {
                    addIndented(ind, {"End Program "}, k);
                }
                break;
            }
            case 7: addIndented(ind, {"Case of ", caption(e), step == Step::Ascent ? "" : " DO "}, k); break;
            case 8:
                if (step == Step::Sibling) addIndented(ind, {"With", k, ") :"}, k);
                else addIndented(ind, {" With ", caption(e)}, k);
                break;
            case 9: addIndented(ind, {"FOR ", caption(e), " DO "}, k); break;
            default: break;
        }
    }

    // The instruction box's text as it shows, one line per CR (the character
    // after each CR, the LF of the pair, is skipped); a last piece only when
    // it is not empty.
    void processLines(const ElementRecord& e, std::string_view k, size_t ind) {
        if (!c_.scene.cajatexto.IsLoaded(e.CaptionIndex)) throw MissingControl{};
        const std::string_view text = c_.scene.cajatexto[e.CaptionIndex].Text;
        size_t from = 0;
        for (size_t i = text.find('\r'); i != std::string_view::npos; i = text.find('\r', from)) {
            addIndented(ind, {text.substr(from, i - from)}, k);
            from = i + 2;  // past the LF of the pair
            if (from >= text.size()) break;
        }
        if (from < text.size()) addIndented(ind, {text.substr(from)}, k);
    }

    // The line that ends a structure: its end, or the open marker while it is open.
    void closing(const ElementRecord& e, size_t ind) {
        switch (e.Kind) {
            case 3: addIndented(ind, {closingValue(e) > 0 ? "END (If)" : "???"}, "-1"); break;
            case 4: addIndented(ind, {closingValue(e) > 0 ? "END (While)" : "???"}, "-1"); break;
            case 5:
                if (closingValue(e) > 0) addIndented(ind, {"Until ", caption(e)}, TrimmedView(std::string_view(e.Key.b.data(), e.Key.b.size())));
                else addIndented(ind, {"???"}, "-1");
                break;
            case 7:
                if (closingValue(e) > 0) addIndented(ind, {"END Case; ", caption(e)}, "-1");
                else addIndented(ind, {"???"}, "-1");
                break;
            case 8: addIndented(ind, {"END With"}, "-1"); break;
            case 9: addIndented(ind, {closingValue(e) > 0 ? "END For" : "???"}, "-1"); break;
            default: break;  // process boxes, start and end symbols
        }
    }

    // After the last element: close the structures it lies in, up to and
    // including the innermost open one (or the top-level one).
    void trailingClosings() {
        const std::string_view last = keys_.back();
        ElementRecord e = current(last);
        if (isOpenStructure(e) || last.size() == 1) return;

        size_t stopLength = 0;
        std::string_view at = last;
        for (;;) {
            std::string_view k = withoutLast(at);
            ElementRecord up;
            bool found = lookUp(k, up);
            if (!found && k.size() > 1) {
                k = withoutLast(k);
                found = lookUp(k, up);
            }
            if (!found) return;
            if (isOpenStructure(up) || k.size() == 1) {
                stopLength = k.size();
                break;
            }
            at = k;
        }
        for (std::string_view k = last; k.size() > stopLength;) {
            k = withoutLast(k);
            ElementRecord up;
            if (lookUp(k, up)) closing(up, 2 * k.size());
        }
    }

    Context& c_;
    WorkFiles& s_;
    ReadTrail& trail_;
    std::vector<std::string>& items_;                          // the lines
    std::vector<std::string>& keys_out_;                       // the key entry of each line
    bool started_ = false;                                      // the list is being written
    size_t lines_ = 0;                                          // lines listed so far
    FirstRecordByKey firstRecord_;                             // key -> first record with it
    std::vector<char> padded_;                                 // the keys blank-padded, back to back
    std::vector<std::string_view> keys_;                       // trimmed, in reading order
};

// The listing stops where it failed; the lines so far stay listed.
void handleEncodeError(Context& c) {
    c.host.messageBox("Unexpected error when encoding. Check code", "Trazalin stop the process", MsgButtons::OK,
                      MsgIcon::Critical);
    ResetCanvasView(c);
}

bool madeListingsAllowed = true;
long shownAgain = 0;

// Every value of the chart the encoder can read, one after the other, into
// `out`: the program's caption, then each record of "gener.DAT" in file
// order with its key and, for a keyed element, its kind, record and caption
// numbers, the closing value of its kind record, the start or end symbol's
// type and the caption or box text it shows (whether the scene holds it,
// and the text). Two charts that give the same values give the same listing
// and the same reads.
void valuesListed(Context& c, std::string& out) {
    WorkFiles& w = c.store;
    const Scene& scene = c.scene;
    out.clear();
    auto number = [&](long v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); };
    auto text = [&](const ControlArray& a, int i) {
        const bool held = a.IsLoaded(i);
        out += held ? 'T' : 'N';
        const std::string& t = a[i].Text;
        number(static_cast<long>(t.size()));
        out += t;
    };
    auto field = [&](FileNo f, long n, size_t offset, size_t width) {
        const uint8_t* r = w.peek(f, n);
        out += r ? 'R' : 'N';
        if (r) out.append(reinterpret_cast<const char*>(r + offset), width);
    };
    const long n = w.recordCount(F_GENER);
    out.reserve(static_cast<size_t>(n) * 48);
    text(scene.TEXTO, 0);
    number(n);
    for (long r = 1; r <= n; ++r) {
        const uint8_t* e = w.peek(F_GENER, r);
        if (!e) {
            out += 'E';
            break;
        }
        const std::string_view key = TrimmedView(std::string_view(reinterpret_cast<const char*>(e), KeyText::width));
        out += static_cast<char>(key.size());
        out += key;
        if (key.empty()) continue;
        const int kind = getI16(e + bytes::element::Kind);
        const long record = getI16(e + bytes::element::RecordNumber);
        const int captionIndex = getI16(e + bytes::element::CaptionIndex);
        number(kind);
        number(record);
        number(captionIndex);
        switch (kind) {
            case 2: text(scene.cajatexto, captionIndex); break;
            case 3: field(F_IF, record, bytes::condition::CloseY, 4); break;
            case 4: field(F_WHILE, record, bytes::condition::CloseY, 4); break;
            case 5: field(F_REPIT, record, bytes::repeat::UntilY, 4); break;
            case 6: field(F_INIFI, record, bytes::terminal::SymbolType, 2); break;
            case 7: field(F_CASOG, record, bytes::caseHead::CloseY, 4); break;
            case 9: field(F_FOR, record, bytes::condition::CloseY, 4); break;
            default: break;
        }
        if (kind == 3 || kind == 4 || kind == 5 || kind == 7 || kind == 8 || kind == 9) text(scene.TEXTO, captionIndex);
    }
}

}  // namespace

void AllowListingInKeyOrder(bool allowed) { keyOrderAllowed = allowed; }
void AllowMadeListings(bool allowed) { madeListingsAllowed = allowed; }
long ListingsShownAgain() { return shownAgain; }

void EncodePseudocode(Context& c) {
    WorkFiles& s = c.store;
    Utiles& u = c.utiles;
    // The selection at entry: the record read last, put back at the end.
    const long selected = s.position(F_GENER) - 1;
    const ElementRecord selectedBuffer = s.ElementBuffer;
    auto restoreSelection = [&] {
        if (selected >= 1 && s.get(F_GENER, selected)) return;
        s.ElementBuffer = selectedBuffer;
        s.setPosition(F_GENER, selected + 1);
    };
    auto show = [&](const Utiles::MadeListing& l) {
        u.listacod.items = l.lines;
        u.PseudocodeLineKeys = l.lineKeys;
        u.listacod.ListIndex = -1;
    };

    // A snapshot taken since the last listing holds the chart that listing
    // was made for (or another, which its values then tell).
    Utiles::MadeListings& made = u.madeListings;
    if (made.snapshot != s.snapshotsTaken) {
        made.snapshot = s.snapshotsTaken;
        made.ofSnapshot = made.shown;
    }
    std::string& values = made.scratch;
    valuesListed(c, values);
    // A listing made from these very values is shown again as it was made.
    for (const int i : {made.ofSnapshot, made.shown}) {
        if (i < 0 || !madeListingsAllowed) continue;
        const Utiles::MadeListing& l = made.slot[i];
        if (!l.whole || l.madeFrom != values) continue;
        made.shown = i;
        ++shownAgain;
        show(l);
        ReadTrail trail(s);
        trail.takeOver(l.reads);
        trail.settle();
        restoreSelection();
        return;
    }

    // Made afresh into the slot the snapshot's listing does not take.
    const int into = made.ofSnapshot == 0 ? 1 : 0;
    Utiles::MadeListing& l = made.slot[into];
    l.whole = false;
    ReadTrail trail(s);
    bool failed = false, started = false;
    try {
        Encoder e(c, trail, l.lines, l.lineKeys);
        try {
            e.run();
        } catch (...) {
            started = e.started();
            throw;
        }
        started = true;
    } catch (const MissingControl&) {
        failed = true;
    } catch (const std::exception&) {
        failed = true;
    }
    l.reads = trail.reads();
    trail.settle();
    l.madeFrom.swap(values);
    l.whole = !failed;
    made.shown = into;
    if (started) show(l);
    if (failed) handleEncodeError(c);
    // On the failure path too, so that the next press attaches where MARCA shows.
    restoreSelection();
}

}  // namespace tz
