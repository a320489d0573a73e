#pragma once

#include "SettingsFile.h"

#include <QDialog>

class ProgramSettings;
class Questions;
class SecretStore;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

// "Web Velmer 5.00 - Options" (form options): edits every value of data.qzb. The controls
// are filled from the file when the dialog is made and at each load(); the file changes only
// at OK. The proxy password goes to the secret store when there is one.
class OptionsDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Variant
    {
        // In the browser: OK also reloads the settings and asks for the background and
        // Picks menu again.
        MainProgram,
        // The options program: OK only writes the file; frames and check boxes carry the
        // dialog's grey and the link sample is not underlined.
        OptionsProgram
    };

    // settings gives the folder of data.qzb and is reloaded at OK in the main program.
    OptionsDialog(ProgramSettings &settings, Questions &questions, SecretStore &secrets,
                  Variant variant = Variant::MainProgram, QWidget *parent = nullptr);

    Variant variant() const { return m_variant; }
    // What the controls hold, colours included.
    OptionsControls controls() const;
    void setControls(const OptionsControls &controls);

    // Fills the controls from data.qzb, starting from the design values. The secret store is
    // asked only for a proxy login's password, and says so when it does not answer.
    void load();
    // The colour buttons "Text", "Link" and "Background".
    void chooseTextColor();
    void chooseLinkColor();
    void chooseBackColor();
    // OK: writes data.qzb, then brings the secret store in step; when the file write fails,
    // says so and stays open with the store untouched.
    void saveAndClose();

Q_SIGNALS:
    // The frame is to apply bg.qzb again.
    void backgroundChanged();
    // The frame is to rebuild its Picks menu.
    void picksChanged();

private:
    void build();
    // Shows the Home or the Search box by the entry chosen in List1.
    void showChosenSite();
    void setTextColor(qint32 color);
    void setLinkColor(qint32 color);
    void setBackColor(qint32 color);
    QString folder() const;

    ProgramSettings &m_settings;
    Questions &m_questions;
    SecretStore &m_secrets;
    Variant m_variant;
    // COLORREF values: a system colour must be written back as the number it was.
    qint32 m_textColor = 0;
    qint32 m_linkColor = 0;
    qint32 m_backColor = 0;
    // Where load() found the password, so OK changes the store only where needed.
    LoadedPassword m_loadedPassword;

    QCheckBox *m_showImages = nullptr;
    QCheckBox *m_showFrames = nullptr;
    QLabel *m_preview = nullptr;
    QLabel *m_textSample = nullptr;
    QLabel *m_linkSample = nullptr;
    QListWidget *m_sites = nullptr;
    QLineEdit *m_home = nullptr;
    QLineEdit *m_search = nullptr;
    QLineEdit *m_proxy = nullptr;
    QLineEdit *m_port = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    QRadioButton *m_multi = nullptr;
    QRadioButton *m_classic = nullptr;
    QComboBox *m_cookies = nullptr;
    QLineEdit *m_downloadDir = nullptr;
    QLineEdit *m_cookieDir = nullptr;
};
