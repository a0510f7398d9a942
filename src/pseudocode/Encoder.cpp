// The pseudocode encoder. The listing follows the element keys alone: sorted by
// character code they give the chart in reading order, and comparing the length
// of each key with the one before tells whether the listing goes a level
// deeper, stays on its level or comes back up (closing what has ended).
#include <algorithm>
#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

#include "pseudocode/Pseudocode.h"
#include "shell/CanvasView.h"
#include "state/Records.h"

namespace tz {

namespace {

enum class Step { Descent, Sibling, Ascent };

// The chart names a caption label or instruction box the scene does not hold.
struct MissingControl {};

bool isStructure(int kind) { return kind == 3 || kind == 4 || kind == 5 || kind == 7 || kind == 9; }

std::string withoutLast(const std::string& k) { return k.empty() ? k : k.substr(0, k.size() - 1); }

// The key with its last character one code lower, without carry ("22" -> "21").
std::string predecessorKey(std::string k) {
    if (!k.empty()) k.back() = static_cast<char>(static_cast<unsigned char>(k.back()) - 1);
    return k;
}

std::string blanks(size_t n) { return std::string(n, ' '); }

class Encoder {
public:
    explicit Encoder(Context& c) : c_(c), s_(c.store), u_(c.utiles) {}

    void run() {
        collect();
        u_.listacod.Clear();
        u_.PseudocodeLineKeys.clear();

        add(" Begin " + c_.scene.TEXTO[0].Text, "1");
        if (keys_.empty()) return;
        std::string prev = keys_[0];
        for (size_t i = 1; i < keys_.size(); ++i) {
            const std::string& cur = keys_[i];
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
        for (long r = 1; r <= n; ++r) {
            if (!s_.get(F_GENER, r)) break;
            std::string k = s_.ElementBuffer.Key.trimmed();
            if (k.empty()) continue;
            firstRecord_.emplace(k, r);
            KeyText padded;
            padded = k;
            keys_.push_back(padded.str());
        }
        std::sort(keys_.begin(), keys_.end());
        for (std::string& k : keys_) k = trimBlanks(k);
    }

    // The first record of "gener.DAT" whose key is `key`, read into ElementBuffer.
    bool lookUp(const std::string& key, ElementRecord& out) {
        auto it = firstRecord_.find(key);
        if (key.empty() || it == firstRecord_.end() || !s_.get(F_GENER, it->second)) return false;
        out = s_.ElementBuffer;
        return true;
    }
    bool exists(const std::string& key) const { return !key.empty() && firstRecord_.count(key) > 0; }

    ElementRecord current(const std::string& key) {
        ElementRecord e;
        lookUp(key, e);  // the key came from the same file
        return e;
    }

    // Every line takes its key entry at once, so line k and entry k belong together.
    void add(std::string text, std::string entry) {
        u_.listacod.AddItem(std::move(text));
        u_.PseudocodeLineKeys.push_back(std::move(entry));
    }
    void addElse(size_t keyLength) { add(blanks(keyLength > 0 ? 2 * (keyLength - 1) : 0) + "ELSE", "-1"); }

    std::string caption(const ElementRecord& e) {
        if (!c_.scene.TEXTO.IsLoaded(e.CaptionIndex)) throw MissingControl{};
        return trimBlanks(c_.scene.TEXTO[e.CaptionIndex].Text);
    }

    // The closing value of a structure's kind record (above 0: closed).
    float closingValue(const ElementRecord& e) {
        const long n = e.RecordNumber;
        switch (e.Kind) {
            case 3: return s_.get(F_IF, n) ? s_.IfBuffer.CloseY : 0;
            case 4: return s_.get(F_WHILE, n) ? s_.WhileBuffer.CloseY : 0;
            case 5: return s_.get(F_REPIT, n) ? s_.RepeatBuffer.UntilY : 0;
            case 7: return s_.get(F_CASOG, n) ? s_.CaseBuffer.CloseY : 0;
            case 9: return s_.get(F_FOR, n) ? s_.ForBuffer.CloseY : 0;
            default: return 0;
        }
    }
    bool isOpenStructure(const ElementRecord& e) { return isStructure(e.Kind) && !(closingValue(e) > 0); }

    int symbolType(const ElementRecord& e) { return s_.get(F_INIFI, e.RecordNumber) ? s_.TerminalBuffer.SymbolType : 0; }

    void descent(const std::string& cur) {
        ElementRecord e = current(cur);
        // The first element of an else side, with nothing listed on the true
        // side: whatever its kind, the ELSE comes first, as in the code.
        if (cur.size() >= 2 && cur.compare(cur.size() - 2, 2, "21") == 0 && !exists(withoutLast(cur))) {
            addElse(cur.size());
            e = current(cur);
        }
        opening(e, Step::Descent, cur);
    }

    void sibling(const std::string& cur, const std::string& prev) {
        if (predecessorKey(cur) != prev) addElse(cur.size());
        opening(current(cur), Step::Sibling, cur);
    }

    void ascent(const std::string& cur, std::string prev) {
        const std::string ind = blanks(2 * cur.size());
        // Close everything the previous element lay in down to the current level;
        // these lines take the current element's indentation.
        while (prev.size() > cur.size()) {
            prev = withoutLast(prev);
            ElementRecord up;
            if (lookUp(prev, up)) {
                closing(up, ind);
            } else {
                // An IF's side stem: the IF is one character further up.
                std::string ifKey = withoutLast(prev);
                if (exists(ifKey + "21")) {
                    add(ind + "END (If)", "-1");
                    prev = ifKey;
                } else {
                    prev = ifKey + "2";
                }
            }
        }
        if (predecessorKey(cur) != prev && cur.size() >= 2 && cur[cur.size() - 2] == '2') addElse(cur.size());
        opening(current(cur), Step::Ascent, cur);
    }

    void opening(const ElementRecord& e, Step step, const std::string& k) {
        const std::string ind = blanks(2 * k.size());
        switch (e.Kind) {
            case 2: processLines(e, k, ind); break;
            case 3: add(ind + "IF " + caption(e), k); break;
            case 4: add(ind + "WHILE " + caption(e) + " DO ", k); break;
            case 5: add(ind + (step == Step::Sibling ? "Repeat " : "REPEAT "), "-1"); break;
            case 6: {
                const int type = symbolType(e);
                if (step == Step::Descent) {
                    if (type != 1) add(ind + "End Program ", k);
                } else if (type == 2) {
                    add("Begin" + k, step == Step::Sibling ? "1" : "-1");
                } else {
                    add(ind + "End Program ", k);
                }
                break;
            }
            case 7: add(ind + "Case of " + caption(e) + (step == Step::Ascent ? "" : " DO "), k); break;
            case 8:
                if (step == Step::Sibling) add(ind + "With" + k + ") :", k);
                else add(ind + " With " + caption(e), k);
                break;
            case 9: add(ind + "FOR " + caption(e) + " DO ", k); break;
            default: break;
        }
    }

    // The instruction box's text as it shows, one line per CR (the character
    // after each CR, the LF of the pair, is skipped); a last piece only when
    // it is not empty.
    void processLines(const ElementRecord& e, const std::string& k, const std::string& ind) {
        if (!c_.scene.cajatexto.IsLoaded(e.CaptionIndex)) throw MissingControl{};
        const std::string& text = c_.scene.cajatexto[e.CaptionIndex].Text;
        std::string piece;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r') {
                add(ind + piece, k);
                piece.clear();
                ++i;
            } else {
                piece += text[i];
            }
        }
        if (!piece.empty()) add(ind + piece, k);
    }

    // The line that ends a structure: its end, or the open marker while it is open.
    void closing(const ElementRecord& e, const std::string& ind) {
        switch (e.Kind) {
            case 3: add(ind + (closingValue(e) > 0 ? "END (If)" : "???"), "-1"); break;
            case 4: add(ind + (closingValue(e) > 0 ? "END (While)" : "???"), "-1"); break;
            case 5:
                if (closingValue(e) > 0) add(ind + "Until " + caption(e), e.Key.trimmed());
                else add(ind + "???", "-1");
                break;
            case 7:
                if (closingValue(e) > 0) add(ind + "END Case; " + caption(e), "-1");
                else add(ind + "???", "-1");
                break;
            case 8: add(ind + "END With", "-1"); break;
            case 9: add(ind + (closingValue(e) > 0 ? "END For" : "???"), "-1"); break;
            default: break;  // process boxes, start and end symbols
        }
    }

    // After the last element: close the structures it lies in, up to and
    // including the innermost open one (or the top-level one).
    void trailingClosings() {
        const std::string last = keys_.back();
        ElementRecord e = current(last);
        if (isOpenStructure(e) || last.size() == 1) return;

        size_t stopLength = 0;
        std::string at = last;
        for (;;) {
            std::string k = withoutLast(at);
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
        for (std::string k = last; k.size() > stopLength;) {
            k = withoutLast(k);
            ElementRecord up;
            if (lookUp(k, up)) closing(up, blanks(2 * k.size()));
        }
    }

    Context& c_;
    WorkFiles& s_;
    Utiles& u_;
    std::unordered_map<std::string, long> firstRecord_;  // key -> first record with it
    std::vector<std::string> keys_;                        // trimmed, in reading order
};

// The listing stops where it failed; the lines so far stay listed.
void handleEncodeError(Context& c) {
    c.host.messageBox("Unexpected error when encoding. Check code", "Trazalin stop the process", MsgButtons::OK,
                      MsgIcon::Critical);
    ResetCanvasView(c);
}

}  // namespace

void EncodePseudocode(Context& c) {
    WorkFiles& s = c.store;
    // The selection at entry: the record read last, put back at the end.
    const long selected = s.position(F_GENER) - 1;
    const ElementRecord selectedBuffer = s.ElementBuffer;
    auto restoreSelection = [&] {
        if (selected >= 1 && s.get(F_GENER, selected)) return;
        s.ElementBuffer = selectedBuffer;
        s.setPosition(F_GENER, selected + 1);
    };
    try {
        Encoder(c).run();
    } catch (const MissingControl&) {
        handleEncodeError(c);
    } catch (const std::exception&) {
        handleEncodeError(c);
    }
    // On the failure path too, so that the next press attaches where MARCA shows.
    restoreSelection();
}

}  // namespace tz
