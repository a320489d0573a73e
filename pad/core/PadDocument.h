#pragma once

#include "PadFile.h"
#include "Questions.h"

#include <QObject>
#include <QString>

class PadText;
class ProgramLifetime;

// One Pad window's document: its file name, its own changed flag, its line-end style, the
// File commands with their questions, and the counting of the window's closing.
class PadDocument : public QObject
{
    Q_OBJECT
public:
    static QString untitledName() { return QStringLiteral("Untitled Document"); }
    // The filter of the Open and Save dialogs.
    static QString fileFilter();

    PadDocument(PadText &text, Questions &questions, ProgramLifetime &lifetime,
                QObject *parent = nullptr);

    QString fileName() const { return m_fileName; }
    // The file name, or "Untitled Document".
    QString displayName() const;
    bool isChanged() const { return PadChanged; }
    LineEnd lineEnd() const { return m_saved.lineEnd; }
    // The text as it goes to the file: as it was read while unedited, else in the document's
    // line-end style.
    QString fileText() const;

    // Any change of the text, typing included.
    void markChanged() { PadChanged = true; }
    // A document handed in by an opener. The first line end in text (CR LF, LF or CR) is the
    // style the document keeps; the platform's when there is none. A non-empty text counts as
    // a change.
    void load(const QString &text, const QString &fileName);
    // A document brought back from a saved workspace: its file read again, unchanged. False,
    // with nothing taken, when the file is gone or cannot be read.
    bool reopen(const QString &fileName);

    // The File commands; each is false when it stopped before its end. A save that fails is
    // reported, leaves the document changed and stops the command that wanted it.
    bool newDocument();
    bool open();
    bool save();
    bool saveAs();
    // Exit: true when the window is to close, its closing already counted.
    bool exit();
    // The close step, whatever closes the window: true when it may close. Counts the closing
    // unless Exit did; asks nothing once the program is ending.
    bool closeStep();

Q_SIGNALS:
    void fileNameChanged(const QString &fileName);

private:
    Questions::Answer askSaveChanges(const QString &text);
    // The Yes answer of New and Open: false when the command is to stop.
    bool saveBeforeReplacing();
    // The Save dialog, starting from the file name; a chosen path becomes the file name.
    void chooseFileName();
    // Writes the file and clears the flag; a failure is reported and changes nothing.
    bool write();
    void setFileName(const QString &fileName);
    // The text box takes text; the saved state follows what it holds.
    void takeText(const PadFile::Content &content);
    // Open could not read the chosen file: the window keeps its text and its old name.
    void refuseOpen(const QString &remembered);
    void countClosing();

    PadText &m_text;
    Questions &m_questions;
    ProgramLifetime &m_lifetime;
    QString m_fileName;
    // The text as read or last written, with its bytes: an unedited save writes them again.
    PadFile::Content m_saved;
    // This window's own, so a save in another Pad never hides these edits.
    bool PadChanged = false;
    // Set by Exit, which has counted the closing, until the close step that follows.
    bool ClosingViaExit = false;
    bool m_counted = false;
};
