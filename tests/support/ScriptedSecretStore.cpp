/*
 * Counts every call by operation, then passes it to the memory store or, while hanging, keeps it
 * with its callback in m_held. answerHeld later replies to those held calls from the memory store.
 */
#include "ScriptedSecretStore.h"

#include <chrono>

using namespace std::chrono_literals;

ScriptedSecretStore::ScriptedSecretStore()
{
    // A hanging store costs each test this much; the length itself is not under test.
    setTimeout(20ms);
}

void ScriptedSecretStore::answerHeld()
{
    // The list is emptied before answering, so a callback that starts a new call while the store
    // still hangs adds to a fresh list and is not answered in this loop.
    const QList<Held> held = std::exchange(m_held, {});
    for (const Held &call : held)
        call.done(answer(call.operation, call.name, call.secret));
}

void ScriptedSecretStore::start(Operation operation, const QString &name, const QString &secret,
                                Done done)
{
    switch (operation) {
    case Operation::Read: ++m_reads; break;
    case Operation::Write: ++m_writes; break;
    case Operation::Remove: ++m_removes; break;
    }
    if (m_hanging)
        m_held.append({operation, name, secret, std::move(done)});
    else
        MemorySecretStore::start(operation, name, secret, std::move(done));
}
