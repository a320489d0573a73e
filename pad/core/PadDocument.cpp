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
    return PadFile::toFileText(m_text.text(), m_lineEnd);
}

void PadDocument::load(const QString &text, const QString &fileName)
{
    m_lineEnd = PadFile::detectLineEnd(text);
    m_text.setText(PadFile::toEditorText(text));
    setFileName(fileName);
    PadChanged = !text.isEmpty();
}

void PadDocument::setFileName(const QString &fileName)
{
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
    const QString chosen = m_questions.saveFile(SaveTitle, m_fileName, fileFilter());
    if (!chosen.isEmpty())
        setFileName(chosen);
}

bool PadDocument::write()
{
    const SaveResult result = PadFile::write(m_fileName, m_text.text(), m_lineEnd);
    if (!result.ok) {
        m_questions.warn(
            QStringLiteral("Cannot Save"),
            QStringLiteral("'%1' could not be saved.\n%2").arg(m_fileName, result.error));
        return false;
    }
    PadChanged = false;
    return true;
}

bool PadDocument::saveBeforeReplacing()
{
    switch (askSaveChanges(QStringLiteral("Save changes to '") + displayName() +
                           QStringLiteral("'?"))) {
    case Questions::Answer::Yes:
        if (m_fileName.isEmpty())
            chooseFileName();
        // Without a name nothing is saved, and the command goes on.
        return m_fileName.isEmpty() || write();
    case Questions::Answer::No: return true;
    default: return false;
    }
}

bool PadDocument::newDocument()
{
    if (PadChanged && !saveBeforeReplacing())
        return false;
    m_text.setText({});
    setFileName({});
    m_lineEnd = PadFile::platformLineEnd();
    PadChanged = false;
    return true;
}

bool PadDocument::open()
{
    if (PadChanged && !saveBeforeReplacing())
        return false;
    const QString remembered = m_fileName;
    setFileName({});
    const QString folder = remembered.isEmpty() ? QString() : QFileInfo(remembered).absolutePath();
    const QString chosen = m_questions.openFile(OpenTitle, folder, fileFilter());
    if (chosen.isEmpty()) {
        setFileName(remembered);
        return false;
    }
    // The window takes the name even when there is nothing to read.
    setFileName(chosen);
    if (!FileExists(chosen))
        return false;
    const PadFile::ReadResult result = PadFile::read(chosen);
    if (!result.ok) {
        m_questions.warn(QStringLiteral("Cannot Open"), QStringLiteral("File too large"));
        return false;
    }
    m_text.setText(result.content.text);
    m_lineEnd = result.content.lineEnd;
    PadChanged = false;
    return true;
}

bool PadDocument::save()
{
    if (m_fileName.isEmpty())
        chooseFileName();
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
            if (m_fileName.isEmpty() || !write())
                return false;
            break;
        case Questions::Answer::No: break;
        default: return false;
        }
    }
    ClosingViaExit = true;
    countClosing();
    return true;
}

bool PadDocument::closeStep()
{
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
        default: return false;
        }
    }
    countClosing();
    return true;
}
