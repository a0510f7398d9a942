#pragma once
// The line classifiers of the source-to-chart conversion: one per source
// language. The driver (conversion/Driver.h) calls the classifier of
// TargetLanguage once for every line that reaches classification:
//   1 ClassifyPascalLine, 2 ClassifyFoxProLine, 3 ClassifyVisualBasicLine,
//   4 ClassifyJavaLine, 5 ClassifyPhpLine.
//
// A classifier takes no arguments and returns nothing: it reads and sets the
// variables below (c.g = Globals, c.mesa = the canvas window's variables,
// c.store = work files and record buffers).
//
// ON ENTRY a classifier finds
//   c.g.CurrentSourceLine  the line: trimmed of blanks, upper-cased (one byte for
//                          one byte, Windows-1252), leading codes <= 32 removed.
//                          A queued line arrives exactly as it was queued (it may
//                          keep a leading blank). Java/PHP: a "}" line arrives as
//                          "END;" or "END " (next entry holds ELSE).
//   c.mesa.LineClass       the first two characters of CurrentSourceLine.
//   c.store.ElementBuffer  the current element (the anchor of the next new
//                          element), "gener.DAT" positioned just after it; the kind
//                          buffers as the last operation left them (CaseBuffer holds
//                          the CaseRecord of a CASE head just built, found or closed).
//   c.g.CurrentLineIsStatement  the front end read the line as a plain
//                          statement: it opens no structure, whatever its first
//                          letters (false for a queued line).
//   c.g.TargetLanguage     the language (1..5).
//   c.g.SourceLineIndex    the 0-based index of the line among the compacted
//                          source lines; for a queued line, the index of the line
//                          that queued it. Rules that read the previous or the next
//                          entry read c.g.SourceLines at index -1 / +1.
//   c.g.SourceLines        the compacted source lines: entries up to the current
//                          one normalised, later entries as typed, then empty
//                          entries. The REPEAT close of Java/PHP may raise
//                          SourceLineIndex by one to consume the next entry.
//   c.g.Converting         "SI".
//   Own state, as the previous line left it:
//   c.mesa.ProcessBoxOpen  "S" after an instruction line, "N" otherwise.
//   c.mesa.ElsePending     "S" when an ELSE made its IF current.
//   c.mesa.CaseLabelState  Pascal CASE-label state N, S, E, X, C.
//   c.mesa.EnclosingKind   tag of the structure around the current element.
//   c.g.QueuedLine1, c.g.QueuedLine2  the follow-on lines still waiting.
//   Reset at every canvas focus event: QueuedLine1/2, ConditionText and
//   EnclosingKind "", SourceLineIndex 0, ElsePending "N". Reset when a run
//   starts: ConversionFailed "NO", ProcessBoxOpen "N", CaseLabelState "N",
//   NewElementNeeded "NO", no branch chosen (the latter four so that nothing of an
//   earlier run leaks into this one).
//
// A CLASSIFIER SETS (every path must set StructureToInsert and NewElementNeeded:
// the driver never resets them, so a path that leaves them repeats the previous
// line's request)
//   c.mesa.LineClass        its class token: "IF", "WH", "RE", "UN", "FO", "SE",
//                           "CA", "EN", "EL", "NE", "LO", "XX", "CASE", "Trabaj".
//   c.g.StructureToInsert   palette code of the element to build: 1 process box,
//                           2 WHILE, 3 REPEAT, 4 IF, 7 CASE head, 9 FOR. Before a
//                           closing search: the ElementKind sought (3,4,5,7,9).
//                           The driver appends the line to the open box only when
//                           it is 1 and NewElementNeeded is "NO".
//   c.mesa.NewElementNeeded "SI": the driver builds an element of
//                           StructureToInsert at the current element; "NO": none.
//   c.mesa.ProcessBoxOpen   "S" after an instruction line, "N" after a structure line.
//   c.mesa.ConditionText    the condition or header of a new structure (may begin
//                           with a blank: the builders trim it).
//   c.g.QueuedLine1/2       follow-on lines; the driver takes QueuedLine1 first,
//                           before the next source line. A queued line must never
//                           equal the line that queued it.
//   c.mesa.ElsePending, c.mesa.CaseLabelState, c.mesa.EnclosingKind  own state.
//   c.mesa.BranchClickX     set by the branch click (ApplyBranchClick) whenever
//                           the current element is an IF; the driver copies a
//                           chosen value (BranchChosen) into NewElementX for the
//                           next insertion.
//   c.store.ElementBuffer   moved by closing requests and searches: after a close
//                           the closed structure, after a search the structure found
//                           (the start symbol when none was found).
//   c.mesa.SearchKey, c.mesa.Found  as the searches leave them.
//   A stop: the error box (ShowLineError, or a closing routine's own box), then
//   StopConversion (ConversionFailed "SI", Converting "NO"), and return. The
//   driver then re-selects the element that was current before the line, frames
//   it and shows the processed-lines window.
//   A non-stopping box (warnings, the plain "Error" box) leaves ConversionFailed
//   alone: the run goes on with the next line.
//
// Text rules with a negative-length cut, or an index past the source lines,
// throw ConversionRuntimeError (conversion/ConversionText.h): the driver's
// unexpected-error handler then ends the run. Never read out of range.
//
// Common steps and text helpers: conversion/ClassifierSupport.h and
// conversion/ConversionText.h.
#include <functional>

#include "state/Context.h"

namespace tz {

void ClassifyPascalLine(Context& c);
void ClassifyFoxProLine(Context& c);
void ClassifyVisualBasicLine(Context& c);
void ClassifyJavaLine(Context& c);
void ClassifyPhpLine(Context& c);
// After a line: when the current element is a REPEAT whose close showed an
// UNTIL condition longer than its record keeps (70 characters), the caption is
// cut to what the record keeps, so that the chart shown is the chart saved.
void FitUntilCaption(Context& c);

// The classifier the driver runs for a TargetLanguage: the functions above for
// 1..5, an empty function for any other value. Tests may replace an entry and
// must put it back (LineClassifierOverride does that).
using LineClassifier = std::function<void(Context&)>;
LineClassifier& LineClassifierFor(int targetLanguage);

// Replaces the classifier of a language for its lifetime.
class LineClassifierOverride {
public:
    LineClassifierOverride(int targetLanguage, LineClassifier f)
        : slot_(LineClassifierFor(targetLanguage)), saved_(slot_) {
        slot_ = std::move(f);
    }
    ~LineClassifierOverride() { slot_ = saved_; }
    LineClassifierOverride(const LineClassifierOverride&) = delete;
    LineClassifierOverride& operator=(const LineClassifierOverride&) = delete;

private:
    LineClassifier& slot_;
    LineClassifier saved_;
};

}  // namespace tz
