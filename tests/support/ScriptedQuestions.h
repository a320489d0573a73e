#pragma once

#include "Questions.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QVariant>

// Answers questions from a script and records every one asked. An empty script answers
// with the safe default: Cancel or No, an empty path, nothing.
class ScriptedQuestions : public Questions
{
public:
    struct Asked
    {
        QString kind; // "message", "input", "openFile", "saveFile", "color", "folder", "print"
        QString title;
        QString text; // message text, prompt, or the proposed path
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        QString initial = {}; // an input box's default answer
    };

    // Queue answers; each question takes the next one of its kind.
    void answerMessage(Answer answer) { m_messages.enqueue(answer); }
    void answerInput(std::optional<QString> text) { m_inputs.enqueue(text); }
    void answerFile(const QString &path) { m_files.enqueue(path); }
    void answerColor(std::optional<qint32> color) { m_colors.enqueue(color); }
    void answerPrint(std::optional<PrintChoice> choice) { m_prints.enqueue(choice); }

    const QList<Asked> &asked() const { return m_asked; }
    Asked last() const { return m_asked.isEmpty() ? Asked{} : m_asked.last(); }
    int beeps() const { return m_beeps; }
    void clear() { m_asked.clear(); }

    Answer message(const QString &title, const QString &text, Icon icon, Buttons buttons) override;
    std::optional<QString> input(const QString &title, const QString &prompt,
                                 const QString &initial) override;
    QString openFile(const QString &title, const QString &folder, const QString &filter) override;
    QString saveFile(const QString &title, const QString &proposedPath,
                     const QString &filter) override;
    std::optional<qint32> color(qint32 initial) override;
    QString folder(const QString &title, const QString &start) override;
    std::optional<PrintChoice> print(const QString &title) override;
    void beep() override { ++m_beeps; }

private:
    QList<Asked> m_asked;
    QQueue<Answer> m_messages;
    QQueue<std::optional<QString>> m_inputs;
    QQueue<QString> m_files;
    QQueue<std::optional<qint32>> m_colors;
    QQueue<std::optional<PrintChoice>> m_prints;
    int m_beeps = 0;
};
