#pragma once

#include "Questions.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QVariant>
#include <functional>

// Answers questions from a script and records every one asked. An empty script answers
// with the safe default: Cancel or No, an empty path, nothing.
class ScriptedQuestions : public Questions
{
public:
    struct Asked
    {
        QString
            kind; // "message", "input", "login", "openFile", "saveFile", "color", "folder", "print"
        QString title;
        QString text; // message text, prompt, the proposed path, or a login's site
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        QString initial = {}; // an input box's default answer, a login's user
        QString realm = {};   // a login's realm
    };

    // Queue answers; each question takes the next one of its kind.
    void answerMessage(Answer answer) { m_messages.enqueue(answer); }
    void answerInput(std::optional<QString> text) { m_inputs.enqueue(text); }
    void answerLogin(std::optional<Login> login) { m_logins.enqueue(login); }
    void answerFile(const QString &path) { m_files.enqueue(path); }
    void answerColor(std::optional<qint32> color) { m_colors.enqueue(color); }
    void answerPrint(std::optional<PrintChoice> choice) { m_prints.enqueue(choice); }

    // Runs once, while the next message question is open, as a dialog's own event loop would
    // run the program meanwhile.
    void whileNextMessageOpen(std::function<void(const Asked &)> meanwhile)
    {
        m_meanwhile = std::move(meanwhile);
    }

    const QList<Asked> &asked() const { return m_asked; }
    Asked last() const { return m_asked.isEmpty() ? Asked{} : m_asked.last(); }
    int beeps() const { return m_beeps; }
    void clear() { m_asked.clear(); }

    Answer message(const QString &title, const QString &text, Icon icon, Buttons buttons) override;
    std::optional<QString> input(const QString &title, const QString &prompt,
                                 const QString &initial) override;
    std::optional<Login> login(const QString &title, const QString &site, const QString &realm,
                               const QString &user) override;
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
    QQueue<std::optional<Login>> m_logins;
    QQueue<QString> m_files;
    QQueue<std::optional<qint32>> m_colors;
    QQueue<std::optional<PrintChoice>> m_prints;
    int m_beeps = 0;
    std::function<void(const Asked &)> m_meanwhile;
};
