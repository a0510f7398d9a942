#pragma once
// Everything of a program that an action can change and a later one can see,
// as one text, for tests that run two programs side by side and compare them
// after every action: the project text, each work file's records in memory and
// as its file holds them, positions and buffers, the scene, the listing, the
// caption and the selection.
#include <sstream>
#include <string>
#include <type_traits>

#include "state/Context.h"
#include "store/Project.h"
#include "support/ProgramFixture.h"

namespace tz::test {

inline std::string stateOf(Context& c) {
    std::ostringstream o;
    WorkFiles& w = c.store;
    o << BuildProjectText(w) << "|";
    for (FileNo f : kWorkFileOrder) {
        o << fileBytes(w.path(f)) << "|" << w.position(f) << "," << w.eof(f) << "|";
        const long n = w.recordCount(f);
        o << std::string(reinterpret_cast<const char*>(w.peek(f, 1) ? w.peek(f, 1) : nullptr),
                         n > 0 ? static_cast<size_t>(n * workFileRecordLength(f)) : 0)
          << "|";
    }
    uint8_t b[300];
    auto buffer = [&](const auto& r) {
        r.toBytes(b);
        o << std::string(reinterpret_cast<const char*>(b), static_cast<size_t>(std::decay_t<decltype(r)>::Length));
    };
    buffer(w.ElementBuffer), buffer(w.ProcessBuffer), buffer(w.IfBuffer), buffer(w.WhileBuffer);
    buffer(w.RepeatBuffer), buffer(w.TerminalBuffer), buffer(w.CaseBuffer), buffer(w.CaseOptionBuffer);
    buffer(w.ConnectorBuffer), buffer(w.ForBuffer), buffer(w.ProcessTextBuffer);
    o << "|" << w.reach().lowestTop << "," << w.reach().lineBottom << "|" << w.undoSnapshotUsable << "|";
    Scene& s = c.scene;
    for (const ControlArray* a : {&s.INICIO, &s.trabajo, &s.si, &s.mientras, &s.ini_repe, &s.repite, &s.casos,
                                  &s.OPCION, &s.POR, &s.TEXTO, &s.cajatexto, &s.LINEAS})
        for (const Control& k : a->items())
            o << k.Loaded << k.Visible << k.Left << "," << k.Top << "," << k.Width << "," << k.Height << ","
              << k.Text << "," << k.X1 << "," << k.Y1 << "," << k.X2 << "," << k.Y2 << "," << k.Z << ";";
    o << "|" << s.MARCA.Left << "," << s.MARCA.Top << "," << s.MARCA.Width << "," << s.MARCA.Height << "|";
    for (int counter : {s.INICIOCount, s.trabajoCount, s.siCount, s.mientrasCount, s.ini_repeCount, s.repiteCount,
                        s.casosCount, s.OPCIONCount, s.PORCount, s.TEXTOCount, s.cajatextoCount, s.LINEASCount})
        o << counter << ",";
    for (const std::string& line : c.utiles.listacod.items) o << line << "\n";
    for (const std::string& key : c.utiles.PseudocodeLineKeys) o << key << ",";
    o << "|" << c.mesa.window.Caption << "|" << c.g.ProgramClosed << c.g.SelectionChanged << c.g.CurrentElement
      << "|" << c.mesa.Picture1.Top << "," << c.mesa.Picture1.Height << "|" << c.mesa.Found << c.mesa.SearchKey;
    return o.str();
}

}  // namespace tz::test
