#pragma once
// The code view of the main window (the generated code, its language buttons,
// the logo and name of the language, "Copy to clipboard") and the
// source-language picker lenguajefuente.
#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "state/Context.h"

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace tz::front {

class Front;
class ListingRows;

// A picture file of the work folder; a name that differs only in letter case
// finds the same file. Empty when there is none.
QString findWorkFolderPicture(const std::string& workFolder, const std::string& name);

// lenguajefuente: a strip of five language buttons; it hides when it loses the focus.
class SourcePickerWindow : public QWidget {
    Q_OBJECT
public:
    SourcePickerWindow(Front& f, QWidget* transientParent);
    // Language 1..5: btndelphi, btnfox, btnvb, btnjava, btnphp.
    QToolButton* button(int language) const { return buttons_[static_cast<size_t>(language)]; }

protected:
    bool event(QEvent* e) override;

private:
    Front& f_;
    std::vector<QToolButton*> buttons_;
};

class CodeView : public QWidget {
    Q_OBJECT
public:
    CodeView(Front& f, QWidget* parent);
    ~CodeView() override;
    // Shows the model again: the code list, the logo and the name, the
    // tool window's Language button picture, and the picker window.
    void syncFromModel();

    QListWidget* listacod() const { return listacod_; }
    QPushButton* copyButton() const { return command1_; }
    // Language 1..5: cdelphi, cfox, cvb, cjava, cphp.
    QToolButton* languageButton(int language) const { return buttons_[static_cast<size_t>(language)]; }
    QLabel* logo() const { return ilenguaje_; }
    QLabel* languageLabel() const { return tlenguaje_; }
    SourcePickerWindow* picker() const { return picker_; }
    // The tool window's Language button btnopclenguaje, which opens the picker.
    QToolButton* toolLanguageButton() const { return btnopclenguaje_; }

private:
    void run(void (*command)(Context&));
    void syncPicker();
    void syncLanguageButton();

    Front& f_;
    QListWidget* listacod_;
    QPushButton* command1_;
    std::vector<QToolButton*> buttons_;
    QLabel* ilenguaje_;
    QLabel* tlenguaje_;
    SourcePickerWindow* picker_ = nullptr;
    QToolButton* btnopclenguaje_ = nullptr;
    std::unique_ptr<ListingRows> listing_;
    std::string shownLogo_, shownCaption_, shownButtonPicture_;
};

}  // namespace tz::front
