#pragma once
// The eleven work files, one shared record buffer each, and the record operations.
#include <array>
#include <bit>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Host.h"
#include "platform/RecordFile.h"
#include "state/Records.h"

namespace tz {

// File numbers, as the program has always opened them.
enum FileNo : int {
    F_GENER = 1,
    F_TRABAJ = 2,
    F_IF = 3,
    F_WHILE = 4,
    F_REPIT = 5,
    F_INIFI = 6,
    F_CASOG = 7,
    F_CASOE = 8,
    F_LINEA = 9,
    F_FOR = 11,
    F_TRABAUX = 13,
};

// The eleven, in the order of deletion and of the project text's sections.
inline constexpr FileNo kWorkFileOrder[11] = {F_GENER, F_TRABAJ, F_IF,    F_WHILE, F_REPIT,  F_INIFI,
                                              F_CASOG, F_CASOE,  F_LINEA, F_FOR,   F_TRABAUX};

const char* workFileName(FileNo f);  // "gener.DAT", ...
int workFileRecordLength(FileNo f);
// Kind file of an element kind (2..9); 0 when the kind has none.
int kindFile(int elementKind);

// Where an element record holds its Y.
inline constexpr size_t kElementYAt = 59;

// The element records of "gener.DAT" in key order: each key (without blanks at
// either end, as the lookups compare keys) with the numbers of the records
// that hold it, ascending. Keys compare byte by byte as unsigned characters,
// as std::string does.
using ElementKeyOrder = std::map<std::string, std::vector<long>, std::less<>>;

// How far down the chart reaches, as its records place it: the greatest top of
// an element's image (an element's Y, a closed REPEAT's UNTIL symbol) and the
// lowest end of a connector line. It only grows while the chart is edited, as
// the chart does, and starts over when the work files are recreated.
struct ChartReach {
    double lowestTop = 0;
    double lineBottom = 0;
};

// The last read of one file in a walk over the records (store/KeyOrder.h):
// whether any was made, the record last asked for and the last one found.
struct LastRead {
    bool any = false;
    long tried = 0, found = 0;
};
using LastReads = std::array<LastRead, 16>;

class WorkFiles : private RecordFile::Observer {
public:
    WorkFiles();
    // Record buffers, one per file.
    ElementRecord ElementBuffer;
    ProcessRecord ProcessBuffer;
    ConditionRecord IfBuffer;
    ConditionRecord WhileBuffer;
    RepeatRecord RepeatBuffer;
    TerminalRecord TerminalBuffer;
    CaseRecord CaseBuffer;
    CaseOptionRecord CaseOptionBuffer;
    ConnectorRecord ConnectorBuffer;
    ConditionRecord ForBuffer;
    ProcessTextRecord ProcessTextBuffer;

    // Folder with trailing slash that holds the work files.
    std::string folder;

    // Where a work file the disk refuses to write is reported. The user is
    // told at the first refusal; further ones are not told again until every
    // work file is whole on disk once more. The records stay in memory
    // meanwhile, so the chart can still be saved elsewhere.
    void reportWriteErrorsTo(UserDialogs* dialogs) { dialogs_ = dialogs; }

    // False while "desarch" may hold an older diagram than the one before the
    // last change (its last write failed): Undo then has nothing to restore.
    bool undoSnapshotUsable = true;
    // How many undo snapshots have been taken (written or not).
    long snapshotsTaken = 0;

    // What the last snapshot was made of, kept so that the next one rebuilds
    // only the text of the records that changed, and so that Undo can put
    // the records back without reading the text again (store/UndoMemory.cpp).
    // Per section of the project text: the records as they stood, and where
    // the text item each of them gave starts in `text`.
    struct SnapshotMemo {
        struct Section {
            std::string records;
            // One more than the records: the last is where the section's end
            // item starts. Empty while nothing is held.
            std::vector<size_t> starts;
            // The records as reading their items gives them back, and per
            // record whether it surely does so (1), might not (0) or is not
            // worked out yet (2: Undo works it out when it needs it), with
            // how many might not.
            std::string read;
            std::vector<uint8_t> readsBack;
            long readsOtherwise = 0;
        };
        std::array<Section, 11> sections;
        // The project text of those records; "desarch" holds it while
        // textIsSnapshot is true.
        std::string text;
        bool textIsSnapshot = false;
        // Room for the next text, kept so that it is not asked for afresh.
        std::string spare;
        std::vector<size_t> spareStarts;
    };
    SnapshotMemo snapshotMemo;

    // Opens file f under its name and record length, creating it when missing.
    bool open(FileNo f);
    void openAll();
    void close(FileNo f);
    void closeAll();
    // Deletes file f from the folder; false (an error) when it does not exist.
    bool remove(FileNo f);
    // Closes, deletes and reopens the eleven files, now empty.
    void recreateAll();
    // What recreateAll and then writing every record in order would leave,
    // reached by writing only the records that differ: file f holds exactly
    // `size` bytes of `bytes`, position 1, end of file clear. Call
    // beginRefill first, once for all the files; false when the disk refused.
    void beginRefill();
    bool refill(FileNo f, const uint8_t* bytes, size_t size);
    // True when every open work file is whole on disk.
    bool allInStep() const;

    // Reads record n into f's buffer (position n + 1). False at end of file,
    // which leaves the buffer as it was.
    bool get(FileNo f, long n);
    bool getNext(FileNo f);
    // Writes f's buffer as record n (count + 1 appends).
    bool put(FileNo f, long n);
    bool putNext(FileNo f);
    // Rewrites the record last read or written (position - 1).
    bool putBack(FileNo f) { return put(f, position(f) - 1); }
    bool append(FileNo f) { return put(f, recordCount(f) + 1); }
    // Writes record n of f from its bytes; the buffer stays as it was.
    bool putBytes(FileNo f, long n, const uint8_t* bytes);
    // putBytes and put for a record that exists already and changes only in
    // its sideways positions (an element's X, a line's X1 and X2, a CASE's
    // next option column): the file's shape (RecordFile::shape) stays as it
    // was. A record that does not exist yet, or whose key (or, for an
    // element, Y) changes, is written as by putBytes.
    bool putSideways(FileNo f, long n, const uint8_t* bytes);
    bool putSideways(FileNo f, long n);
    // putSideways of record n of f as it stands with the float at `at1` set
    // to v1 and the one at `at2` to v2 (the same field twice for one: an
    // element's X, a line's X1 and X2, a CASE's next option column), made in
    // place. Where the record is there and neither field lies in its key (or
    // an element's Y), the key and Y stay as they are by themselves: nothing
    // is copied or compared, and no index is touched.
    bool putFloatsSideways(FileNo f, long n, size_t at1, float v1, size_t at2, float v2) {
        RecordFile& file = files_[f];
        if (!(n >= 1 && n <= file.recordCount() && outsideKeyAndTop(f, at1) && outsideKeyAndTop(f, at2)))
            return putFloatsCopied(f, n, at1, v1, at2, v2);
        // Where the record lies, taken before the write: the write changes
        // its bytes, not their place.
        const uint8_t* rec = file.peek(n);
        const bool written = file.writeFloatsSideways(n, at1, v1, at2, v2);
        noteWritten(f, rec);
        listWrite(f, n);
        return written;
    }
    // Fills ConnectorBuffer with a whole connector record and appends it to "LINEA.DAT".
    bool appendConnector(int lineIndex, double x1, double y1, double x2, double y2, const std::string& owner,
                         const std::string& next);

    long length(FileNo f) const { return file(f).length(); }
    long recordCount(FileNo f) const { return file(f).recordCount(); }
    long position(FileNo f) const { return file(f).position(); }
    void setPosition(FileNo f, long n) { file(f).setPosition(n); }
    bool eof(FileNo f) const { return file(f).eof(); }
    bool isOpen(FileNo f) const { return file(f).isOpen(); }
    // Raw bytes of record n without touching buffer, position or end of file.
    const uint8_t* peek(FileNo f, long n) const { return file(f).peek(n); }
    std::string path(FileNo f) const { return folder + workFileName(f); }

    // Kept up to date by every record written, so that reading it costs nothing.
    const ChartReach& reach() const { return reach_; }

    // The element records in key order, so that the elements of a key range
    // are found without reading the whole file. Kept exact through every
    // open, close and write of "gener.DAT" made here; a write straight to the
    // file (a column pass) changes X only, which this does not hold.
    const ElementKeyOrder& elementsByKey() const { return elementKeys_; }
    // The greatest Y among the element records (values that are not numbers
    // left out); false when there is none.
    bool greatestElementY(float& y) const;

    // The first record of file f (a file indexed by key) whose key, without
    // blanks at either end, is `trimmedKey`; 0 when there is none: what
    // file(f).firstWithKey answers. `likely` is the record the caller expects
    // (an element's RecordNumber): when it holds the key and was found the
    // first of it since the last change of any key in the file, it is the
    // answer without a look in the file's index.
    long firstWithKey(FileNo f, std::string_view trimmedKey, long likely);

    // The records written since a reader began to follow the files' changes,
    // for a reader that keeps its own picture of the chart up to date instead
    // of reading it all again. followWrites starts a new list, empty, and
    // names it; writtenSince hands over what the list holds (each record
    // once, in the order of its first write since the last handing over) and
    // empties it, or answers false when the list can no longer tell every
    // change: the files were opened, closed, recreated or refilled since,
    // too many writes piled up (each write counts, listed or not), or another
    // list was started. Writes straight to a file (file(f)) are not listed.
    struct WrittenRecord {
        FileNo file;
        long record;
    };
    uint64_t followWrites();
    void stopFollowingWrites();
    bool writtenSince(uint64_t list, std::vector<WrittenRecord>& out);

    RecordFile& file(FileNo f) { return files_[f]; }
    const RecordFile& file(FileNo f) const { return files_[f]; }
    // A number that stays the same while no record of file f has changed its
    // key (its first characters) but by records added at its end, and is
    // never used for another file or another time (0: no number yet).
    uint64_t keyEpoch(FileNo f) const { return keyEpoch_[f]; }

private:
    friend class BufferHold;
    void diskWriteFailed(const RecordFile& file, int error) override;
    void diskBackInStep(const RecordFile& file) override;
    void bufferToBytes(FileNo f, uint8_t* out) const;
    void bytesToBuffer(FileNo f, const uint8_t* in);
    // Raises the chart's reach to what a record written holds.
    void noteWritten(FileNo f, const uint8_t* bytes) {
        // The fields' places in the records (state/Records.h). Each value only
        // raises what it exceeds (a value that is not a number exceeds nothing).
        ChartReach& r = reach_;
        auto raise = [](double& to, double v) {
            if (v > to) to = v;
        };
        auto at = [bytes](size_t offset) {
            if constexpr (std::endian::native == std::endian::little) {
                float v;
                std::memcpy(&v, bytes + offset, sizeof v);
                return v;
            } else {
                return getF32(bytes + offset);
            }
        };
        switch (f) {
            case F_GENER: raise(r.lowestTop, at(kElementYAt)); break;  // Y
            case F_REPIT: raise(r.lowestTop, at(79)); break;           // UntilY, 0 while open
            case F_LINEA:
                if (at(0) > 0) {                      // LineIndex: a line drawn
                    raise(r.lineBottom, at(118));  // Y1
                    raise(r.lineBottom, at(126));  // Y2
                }
                break;
            default: break;
        }
    }
    // Whether a float at `at` lies past f's key and, in an element, apart from its Y.
    static bool outsideKeyAndTop(FileNo f, size_t at) {
        return at >= KeyText::width && (f != F_GENER || at + 4 <= kElementYAt || at >= kElementYAt + 4);
    }
    bool putFloatsCopied(FileNo f, long n, size_t at1, float v1, size_t at2, float v2);
    // Puts a write of record n of f on the list of writes, while one is kept
    // and does not hold it yet. The layout's passes rewrite records millions
    // of times in a long conversion: the common cases cost a few comparisons
    // here, and the rare ones are left to functions of their own, so that
    // this one saves no registers and is made where it is called.
    [[gnu::always_inline]] void listWrite(FileNo f, long n) {
        WriteList& l = writes_;
        if (l.number == 0 || l.whole) return;
        if (l.writes >= kMostWrites || n < 1 || n >= kMarkedUpTo) return listWriteRare(f, n);
        std::vector<uint32_t>& in = l.listedIn[f];
        const size_t at = static_cast<size_t>(n);
        if (at >= in.size()) return listWriteRare(f, n);
        ++l.writes;
        if (in[at] == l.round) return;
        in[at] = l.round;
        if (l.listed == l.records.size()) return listAppend(f, n);
        l.records[l.listed++] = {f, n};
    }
    // listWrite of a list grown too long, a record without a mark, or one
    // whose mark lies beyond those there are yet.
    [[gnu::noinline]] void listWriteRare(FileNo f, long n);
    // Lists record n of f, making room where the list has none left.
    [[gnu::noinline]] void listAppend(FileNo f, long n);
    // Adds record n to the index of keys, of tops or both (or takes it out).
    void indexElement(long n, bool key, bool y);
    void unindexElement(long n, bool key, bool y);
    void reindexElements();
    RecordFile files_[14];
    ChartReach reach_;
    ElementKeyOrder elementKeys_;
    std::map<float, long> elementYs_;  // Y -> how many element records have it
    struct WriteList {
        uint64_t number = 0;  // 0: no list kept
        bool whole = false;   // it can no longer tell every change
        // The list: the first `listed` of `records`. The vector is made
        // longer a little at a time, ahead of the list, so that listing a
        // record costs a store where it has room.
        std::vector<WrittenRecord> records;
        size_t listed = 0;
        size_t writes = 0;  // made since the list was started or last handed over
        // Per file and record: the round of the list that holds it (records
        // from 1 to kMarkedUpTo - 1; the others are listed at every write).
        // A new round starts whenever the list starts anew or is handed over.
        std::array<std::vector<uint32_t>, 14> listedIn;
        uint32_t round = 1;
        void nextRound();
    };
    static constexpr size_t kMostWrites = size_t{1} << 20;
    static constexpr long kMarkedUpTo = 1L << 24;
    WriteList writes_;
    // Per file: a number that changes whenever a record's key may have
    // changed (open, close, refill, a rewrite of a key); and per record, the
    // number at which it was found the first of its key (0: not found so).
    // The numbers are never used twice, so that a record found first before
    // a change never passes for one found after it.
    void keysMayChange(FileNo f) { keyEpoch_[f] = ++lastEpoch; }
    static inline uint64_t lastEpoch = 0;  // of every WorkFiles: no two files share a number
    std::array<uint64_t, 14> keyEpoch_{};
    std::array<std::vector<uint64_t>, 14> firstOfKeyAt_;
    void listsCannotTell() {
        writes_.whole = true;
        writes_.records.clear();
        writes_.listed = 0;
        writes_.nextRound();
    }
    UserDialogs* dialogs_ = nullptr;
    bool writeErrorTold_ = false;
};

// Holds the writes of the work files for as long as it lives: a layout step
// that rewrites the same records many times puts them on the disk once, at its
// end (see RecordFile::holdWrites).
class WriteHold {
public:
    explicit WriteHold(WorkFiles& w) : w_(w) {
        for (FileNo f : kWorkFileOrder) w_.file(f).holdWrites();
    }
    ~WriteHold() {
        for (FileNo f : kWorkFileOrder) w_.file(f).releaseWrites();
    }
    WriteHold(const WriteHold&) = delete;
    WriteHold& operator=(const WriteHold&) = delete;

private:
    WorkFiles& w_;
};

}  // namespace tz
