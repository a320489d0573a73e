/*
 * Carries one Pad window's document through the File commands, reading and writing through
 * PadFile, asking through Questions and putting text into the box through PadText. takeText and
 * write keep m_saved in step with the box, so an unedited save writes the file's own bytes again.
 * Every name change goes through setFileName, which signals only a real change. New and Open first
 * offer to save a changed text. Exit and the close step ask the same question, and countClosing
 * releases the window from ProgramLifetime at most once; ClosingViaExit lets the close step that
 * follows Exit pass without asking again.
 */
#include "PadDocument.h"

#include "PadText.h"
#include "PathFunctions.h"
#include "ProgramLifetime.h"

#include <QFileInfo>

namespace {
const QString SaveTitle = QStringLiteral("Save As");
const QString OpenTitle = QStringLiteral("Open");
const QString SaveChangesTitle = QStringLiteral("Save Changes?");
} // namespace

QString PadDocument::fileFilter()
{
    // Entries are split by ";;", each a label with its patterns in parentheses, the form Qt's file
    // dialogs use.
    return QStringLiteral("HTML File (*.html);;HTM Files (*.htm);;Text Document (*.txt)");
}

PadDocument::PadDocument(PadText &text, Questions &questions, ProgramLifetime &lifetime,
                         QObject *parent)
    : QObject(parent), m_text(text), m_questions(questions), m_lifetime(lifetime)
{
}

QString PadDocument::displayName() const
{
    return m_fileName.isEmpty() ? untitledName() : m_fileName;
}

QString PadDocument::fileText() const
{
    // Decodes the bytes a save would write: for an unedited document these are the file's own
    // bytes, for an edited one its text in the saved line-end style.
    return QString::fromLocal8Bit(PadFile::fileBytes(m_text.text(), m_saved));
}

void PadDocument::takeText(const PadFile::Content &content)
{
    m_saved = content;
    m_text.setText(content.text);
    // The box may hold the text a little differently (a U+2029 becomes a line end).
    m_saved.text = m_text.text();
}

void PadDocument::load(const QString &text, const QString &fileName)
{
    // The handed text is the saved state, with its local 8-bit encoding as its bytes; a text
    // without a line end keeps detectLineEnd's platform fallback.
    takeText({PadFile::toEditorText(text), PadFile::detectLineEnd(text), text.toLocal8Bit()});
    setFileName(fileName);
    // This is set after takeText and setFileName because a handed-in text has never been written;
    // an empty one starts unchanged.
    PadChanged = !text.isEmpty();
}

bool PadDocument::reopen(const QString &fileName)
{
    // A missing file or a failed read returns before setFileName, so the window keeps its name and
    // text.
    if (!FileExists(fileName))
        return false;
    const PadFile::ReadResult result = PadFile::read(fileName);
    if (!result.ok)
        return false;
    setFileName(fileName);
    takeText(result.content);
    PadChanged = false;
    return true;
}

void PadDocument::setFileName(const QString &fileName)
{
    // Equal names signal nothing, so the window's upkeep runs only when the name really changes.
    if (fileName == m_fileName)
        return;
    m_fileName = fileName;
    Q_EMIT fileNameChanged(m_fileName);
}

Questions::Answer PadDocument::askSaveChanges(const QString &text)
{
    return m_questions.message(SaveChangesTitle, text, Questions::Icon::Question,
                               Questions::Buttons::YesNoCancel);
}

void PadDocument::chooseFileName()
{
    // The dialog starts at the current name, and an empty answer leaves the name as it was.
    const QString chosen = m_questions.saveFile(SaveTitle, m_fileName, fileFilter());
    if (!chosen.isEmpty())
        setFileName(chosen);
}

bool PadDocument::write()
{
    const QString text = m_text.text();
    // fileBytes gives the saved bytes again while the text is unedited, so such a file is
    // rewritten byte for byte.
    const QByteArray bytes = PadFile::fileBytes(text, m_saved);
    const SaveResult result = PadFile::write(m_fileName, bytes);
    if (!result.ok) {
        m_questions.warn(
            QStringLiteral("Cannot Save"),
            QStringLiteral("'%1' could not be saved.\n%2").arg(m_fileName, result.error));
        return false;
    }
    // m_saved takes the new text and bytes only after a successful write; a failure keeps the old
    // state and the changed flag.
    m_saved.text = text;
    m_saved.bytes = bytes;
    PadChanged = false;
    return true;
}

bool PadDocument::saveBeforeReplacing()
{
    switch (askSaveChanges(QStringLiteral("Save changes to '") + displayName() +
                           QStringLiteral("'?"))) {
    case Questions::Answer::Yes:
        // On an untitled document, Yes opens the Save dialog first.
        if (m_fileName.isEmpty())
            chooseFileName();
        // Without a name nothing is saved, and the command goes on.
        return m_fileName.isEmpty() || write();
    case Questions::Answer::No: return true;
    // Cancel, or any other answer, stops New or Open.
    default: return false;
    }
}

bool PadDocument::newDocument()
{
    if (PadChanged && !saveBeforeReplacing())
        return false;
    // An empty Content has no text and no bytes, and it gives the new document the platform's line
    // end.
    takeText({});
    setFileName({});
    PadChanged = false;
    return true;
}

bool PadDocument::open()
{
    if (PadChanged && !saveBeforeReplacing())
        return false;
    // The name is cleared while the dialog is up and put back on a cancel or a refusal; remembered
    // also gives the dialog its starting folder, none when untitled.
    const QString remembered = m_fileName;
    setFileName({});
    const QString folder = remembered.isEmpty() ? QString() : QFileInfo(remembered).absolutePath();
    const QString chosen = m_questions.openFile(OpenTitle, folder, fileFilter());
    if (chosen.isEmpty()) {
        setFileName(remembered);
        return false;
    }
    if (!FileExists(chosen)) {
        // Something there that is no file to open (a dot-file, a folder, a link to nowhere) must
        // not become the document's name, or the next Save would replace it with this text.
        const QFileInfo there(chosen);
        if (there.exists() || there.isSymLink()) {
            refuseOpen(remembered);
            return false;
        }
        // The window takes the name of a file yet to be made.
        setFileName(chosen);
        // The result is false although the name changed, because nothing was read: the box keeps
        // its text and the changed flag stays as it was.
        return false;
    }
    const PadFile::ReadResult result = PadFile::read(chosen);
    if (!result.ok) {
        // Neither may a file that could not be read.
        refuseOpen(remembered);
        return false;
    }
    // Only a successful read gives the window the new name, text and line-end style, with the
    // document unchanged.
    setFileName(chosen);
    takeText(result.content);
    PadChanged = false;
    return true;
}

void PadDocument::refuseOpen(const QString &remembered)
{
    setFileName(remembered);
    m_questions.warn(QStringLiteral("Cannot Open"), QStringLiteral("File too large"));
}

bool PadDocument::save()
{
    if (m_fileName.isEmpty())
        chooseFileName();
    // An untitled document that gets no name in the dialog is not written, and Save returns false.
    return !m_fileName.isEmpty() && write();
}

bool PadDocument::saveAs()
{
    // A cancelled dialog keeps the current name, and the document is written there.
    chooseFileName();
    return !m_fileName.isEmpty() && write();
}

void PadDocument::countClosing()
{
    // m_counted lets the release happen once, whichever of Exit and the close step gets here
    // first.
    if (m_counted)
        return;
    m_counted = true;
    m_lifetime.releaseCountedWindow();
}

bool PadDocument::exit()
{
    if (PadChanged) {
        switch (askSaveChanges(QStringLiteral("Save changes to current file?"))) {
        case Questions::Answer::Yes:
            if (m_fileName.isEmpty())
                chooseFileName();
            // An untitled document left without a name, or a failed write, keeps the window open.
            if (m_fileName.isEmpty() || !write())
                return false;
            break;
        case Questions::Answer::No: break;
        default: return false;
        }
    }
    // Marks the coming close step as already asked and counted, so it lets the window close at
    // once.
    ClosingViaExit = true;
    countClosing();
    return true;
}

bool PadDocument::closeStep()
{
    // Once the program is ending, nothing is asked and this step counts nothing.
    if (m_lifetime.isEnding())
        return true;
    if (ClosingViaExit) {
        ClosingViaExit = false;
        return true;
    }
    if (PadChanged) {
        switch (askSaveChanges(QStringLiteral("Save changes to current file?"))) {
        case Questions::Answer::Yes:
            if (m_fileName.isEmpty())
                chooseFileName();
            // Without a name the window closes unsaved; a failed write keeps it open.
            if (!m_fileName.isEmpty() && !write())
                return false;
            break;
        case Questions::Answer::No: break;
        // Cancel keeps the window open and uncounted, so a later close asks again.
        default: return false;
        }
    }
    countClosing();
    return true;
}
