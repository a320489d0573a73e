/*
 * Each question is appended to m_asked, then answered with the next queued answer of its kind or a
 * default. openFile, saveFile and folder share m_files, so their answers are taken in call order
 * across all three. Only message runs the one-shot callback set by whileNextMessageOpen.
 */
#include "ScriptedQuestions.h"

#include <utility>

Questions::Answer ScriptedQuestions::message(const QString &title, const QString &text, Icon icon,
                                             Buttons buttons)
{
    m_asked.append({QStringLiteral("message"), title, text, icon, buttons});
    if (m_meanwhile) {
        const Asked asked = m_asked.last();
        // exchange empties m_meanwhile before calling it, so it runs once, and a message asked
        // from inside it does not run it again. The record is copied first because the callback
        // may ask questions that grow m_asked.
        std::exchange(m_meanwhile, {})(asked);
    }
    if (!m_messages.isEmpty())
        return m_messages.dequeue();
    // Empty queue: an Ok-only box gets Ok, OkCancel gets Cancel, and every yes/no variant gets No.
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::OkCancel: return Answer::Cancel;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
    case Buttons::YesNoDefaultNo: return Answer::No;
    }
    return Answer::Cancel;
}

std::optional<QString> ScriptedQuestions::input(const QString &title, const QString &prompt,
                                                const QString &initial)
{
    // The prompt goes into text and the default answer into initial.
    m_asked.append({QStringLiteral("input"), title, prompt, Icon::None, Buttons::Ok, initial});
    return m_inputs.isEmpty() ? std::nullopt : m_inputs.dequeue();
}

std::optional<Login> ScriptedQuestions::login(const QString &title, const QString &site,
                                              const QString &realm, const QString &user)
{
    // The site goes into text, the user into initial and the realm into realm.
    m_asked.append(
        {QStringLiteral("login"), title, site, Icon::None, Buttons::OkCancel, user, realm});
    return m_logins.isEmpty() ? std::nullopt : m_logins.dequeue();
}

QString ScriptedQuestions::openFile(const QString &title, const QString &folder, const QString &)
{
    m_asked.append({QStringLiteral("openFile"), title, folder});
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}

QString ScriptedQuestions::saveFile(const QString &title, const QString &proposedPath,
                                    const QString &)
{
    m_asked.append({QStringLiteral("saveFile"), title, proposedPath});
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}

std::optional<qint32> ScriptedQuestions::color(qint32 initial)
{
    // A colour question has no title; text holds the initial colour as decimal digits.
    m_asked.append({QStringLiteral("color"), {}, QString::number(initial)});
    return m_colors.isEmpty() ? std::nullopt : m_colors.dequeue();
}

QString ScriptedQuestions::folder(const QString &title, const QString &start)
{
    m_asked.append({QStringLiteral("folder"), title, start});
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}

std::optional<PrintChoice> ScriptedQuestions::print(const QString &title)
{
    m_asked.append({QStringLiteral("print"), title, {}});
    return m_prints.isEmpty() ? std::nullopt : m_prints.dequeue();
}
