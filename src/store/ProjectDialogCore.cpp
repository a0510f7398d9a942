// The project-file dialog and the File commands, as the core sees them.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "store/Project.h"
#include "store/ProjectDialog.h"
#include "store/ProjectLoad.h"

namespace tz {

namespace {

std::string upper(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

std::string withoutTrailingSlash(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// "*.TZL" and "*.tzl" name the same files: the pattern is matched without
// regard to case ("*" any run, "?" any one character).
bool matchesPattern(const std::string& name, const std::string& pattern) {
    const std::string n = upper(name), p = upper(pattern);
    size_t i = 0, j = 0, star = std::string::npos, mark = 0;
    while (i < n.size()) {
        if (j < p.size() && (p[j] == '?' || p[j] == n[i])) ++i, ++j;
        else if (j < p.size() && p[j] == '*') star = j++, mark = i;
        else if (star != std::string::npos) j = star + 1, i = ++mark;
        else return false;
    }
    while (j < p.size() && p[j] == '*') ++j;
    return j == p.size();
}

void nameNotAllowed(Context& c) {
    c.host.messageBox("NAME NOT ALLOWED", "ERROR", MsgButtons::OK, MsgIcon::None);
}

bool sameFolder(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    auto plain = [](const std::string& f) {
        std::string s = fs::path(f).lexically_normal().string();
        return withoutTrailingSlash(s);
    };
    return plain(a) == plain(b);
}

// The files the program keeps in its work folder: the template of every new
// diagram, the undo snapshot and the eleven work files. A project saved over
// one of them would break the program, so they are no project names there.
// Letter case is ignored, for folders on file systems that ignore it.
bool isProgramFile(Context& c, const std::string& folder, const std::string& name) {
    if (!sameFolder(folder, c.g.WorkFolder)) return false;
    const std::string n = upper(name);
    if (n == "INIC.LZT" || n == "DESARCH") return true;
    for (FileNo f : kWorkFileOrder)
        if (n == upper(workFileName(f))) return true;
    return false;
}

}  // namespace

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool IsNeverNamedProject(Context& c) {
    return upper(trimBlanks(c.g.ProjectPath)) == upper(c.g.WorkFolder + "PROGRAM1.TZL");
}

void RefreshProjectFileList(Context& c) {
    Dialogo& d = c.dialogo;
    d.Files.clear();
    std::error_code ec;
    for (std::filesystem::directory_iterator it(d.Folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fe;
        if (!it->is_regular_file(fe)) continue;
        std::string name = it->path().filename().string();
        if (matchesPattern(name, d.Pattern)) d.Files.push_back(name);
    }
    std::sort(d.Files.begin(), d.Files.end());
}

void FollowProjectFolder(Context& c, const std::string& folder) {
    c.dialogo.Folder = withoutTrailingSlash(folder);
    RefreshProjectFileList(c);
}

void LoadProjectDialog(Context& c) {
    Dialogo& d = c.dialogo;
    if (d.Loaded) return;
    d = Dialogo{};
    d.Loaded = true;
    d.Caption = "Save";
    d.Text1 = "Program1.tzl";
    d.Pattern = "*.TZL";
    d.SaveVisible = true;
    d.OpenVisible = false;
    FollowProjectFolder(c, c.g.WorkFolder);
}

void UnloadProjectDialog(Context& c) { c.dialogo = Dialogo{}; }

void PickProjectFile(Context& c, int index) {
    Dialogo& d = c.dialogo;
    if (index < 0 || index >= static_cast<int>(d.Files.size())) return;
    // The name as the folder holds it: a changed letter case would name another file.
    d.Text1 = d.Files[static_cast<size_t>(index)];
}

bool CheckProjectName(Context& c, bool saveMode) {
    Dialogo& d = c.dialogo;
    const std::string& t = d.Text1;
    const std::string name = trimBlanks(t);
    const size_t n = name.size();
    const size_t limit = saveMode ? 30 : 45;
    if (n < 1 || n > limit) {
        nameNotAllowed(c);
        return false;
    }
    int dots = 0;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char ch = static_cast<unsigned char>(t[i]);
        // Separators and control characters would name another folder or no file.
        if (ch == ' ' || ch == '*' || ch == '?' || ch == '/' || ch == '\\' || ch == ':' || ch < 32 || ch == 127) {
            nameNotAllowed(c);
            if (saveMode) c.requests.bringWindowToFront(c, kToolWindow);
            return false;
        }
        if (ch == '.') ++dots;
    }
    if (dots == 2) {
        nameNotAllowed(c);
        return false;
    }
    const std::string chosen = dots == 0 ? (saveMode ? upper(name) : name) + ".TZL" : name;
    if (saveMode && isProgramFile(c, trimBlanks(d.Folder), chosen)) {
        nameNotAllowed(c);
        return false;
    }
    if (dots == 0) d.Text1 = chosen;
    return true;
}

void ReportFileNotSaved(Context& c) {
    c.host.messageBox("File not saved", "ERROR", MsgButtons::OK, MsgIcon::Critical);
}

void SaveProjectFromDialog(Context& c) {
    if (!CheckProjectName(c, true)) return;
    Dialogo& d = c.dialogo;
    const std::string name = trimBlanks(d.Text1);
    // A file that was never written does not name the diagram.
    const std::string formerPath = c.g.ProjectPath;
    const std::string formerCaption = c.mesa.window.Caption;
    const int formerExists = c.g.ProjectFileExists;
    c.g.ProjectPath = JoinPath(trimBlanks(d.Folder), name);
    c.g.ProjectFileExists = 0;
    for (const std::string& f : d.Files)
        if (upper(f) == upper(name)) {
            c.g.ProjectFileExists = 1;
            break;
        }
    if (!WriteProjectFile(c)) {
        // Nothing follows a save that failed: no end, no new diagram.
        c.g.ProjectPath = formerPath;
        c.mesa.window.Caption = formerCaption;
        c.g.ProjectFileExists = formerExists;
        ReportFileNotSaved(c);
        return;
    }
    c.host.messageBox("File saved. ", "Trazalin", MsgButtons::OK, MsgIcon::None);
    if (c.g.AfterSaveAction == 1) {
        d.Caption = "Open File";
        d.SaveVisible = false;
        d.OpenVisible = true;
        d.Pattern = "*.tzl";
        d.Text1 = "program1.tzl";  // the list's folder is joined on accept
        c.g.AfterSaveAction = 0;
        RefreshProjectFileList(c);
        return;
    }
    UnloadProjectDialog(c);
    switch (c.g.AfterSaveAction) {
        case 2: c.g.ProgramEndRequested = true; break;
        case 9: break;
        default: ReplaceWithEmptyDiagram(c); break;  // the listing is not rebuilt
    }
}

void OpenProjectFromDialog(Context& c) {
    if (!CheckProjectName(c, false)) return;
    const std::string path = JoinPath(trimBlanks(c.dialogo.Folder), trimBlanks(c.dialogo.Text1));
    UnloadProjectDialog(c);
    OpenProject(c, path);  // ProjectPath changes only when the file loads
}

void CancelProjectDialog(Context& c) { UnloadProjectDialog(c); }

void ShowOpenProjectDialog(Context& c) {
    LoadProjectDialog(c);
    Dialogo& d = c.dialogo;
    d.SaveVisible = false;
    d.OpenVisible = true;
    d.Caption = "Input File";
    d.Pattern = "*.TZL";
    RefreshProjectFileList(c);
    d.Visible = true;
}

void ShowSaveProjectDialog(Context& c) {
    // The saved diagram stays on the canvas, named by the new path.
    c.g.AfterSaveAction = 9;
    LoadProjectDialog(c);
    c.dialogo.Visible = true;
    c.dialogo.Pattern = "*.TZL";
    RefreshProjectFileList(c);
}

void SaveProjectInPlace(Context& c) {
    if (IsNeverNamedProject(c)) {
        ShowSaveProjectDialog(c);
        return;
    }
    c.g.ProjectFileExists = 0;
    if (!WriteProjectFile(c)) ReportFileNotSaved(c);
}

}  // namespace tz
