#pragma once
// DIALOGO, the project-file dialog: a modeless window over the canvas window
// that shows the model's dialog (c.dialogo) and hands its events to the core.
// Qt has no folder list or file list, so both are list widgets here.
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "state/Context.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tz::front {

class Front;

class ProjectDialogWindow : public QWidget {
    Q_OBJECT
public:
    ProjectDialogWindow(Front& f, QWidget* transientParent);
    // The window's place and size (twips) and whether it shows.
    static WindowFrame frameOf(const Dialogo& d);
    void syncFromModel();

    QLineEdit* nameBox() const { return text1_; }         // Text1
    QListWidget* fileList() const { return file1_; }      // File1
    QListWidget* folderList() const { return dir1_; }     // Dir1
    QLabel* folderLabel() const { return label2_; }       // Label2
    QPushButton* saveButton() const { return save_; }     // B_ACEPTAR
    QPushButton* openButton() const { return open_; }     // CARGA
    QPushButton* cancelButton() const { return cancel_; } // b_cancela

    // The folder list's entries for a folder: the root, each folder on the way
    // down to it, then its subfolders by name (hidden ones left out). Each entry
    // is (path, indented label).
    static std::vector<std::pair<std::string, QString>> folderEntries(const std::string& folder);

protected:
    void closeEvent(QCloseEvent* e) override;
    // Escape, wherever in the dialog the keyboard is, is its Cancel.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void chooseFolder(const std::string& folder);
    Front& f_;
    QLineEdit* text1_;
    QListWidget* file1_;
    QListWidget* dir1_;
    QLabel* label2_;
    QPushButton* save_;
    QPushButton* open_;
    QPushButton* cancel_;
    std::string shownFolder_;
    std::vector<std::string> shownFiles_;
    bool listing_ = false;
};

}  // namespace tz::front
