#pragma once

#include "BrowserLayout.h"

#include <QString>
#include <Qt>

#include <optional>

// The address box's rules, apart from its widget.
namespace AddressBox {
// Enter in a Multi Style window: "www." gets "http://" before it and "ftp." gets "ftp://";
// capitals count, and any other text is loaded as typed.
QString multiStyleAddress(const QString &typed);

// The key code the completion rules are written in: letters 65-90, the system keys 91-93,
// the keypad 96-111, function keys from 112; digits, space and the editing keys 64 or less;
// punctuation from 186.
int keyCode(int qtKey, Qt::KeyboardModifiers modifiers);

// Whether a shortcut pressed in the box goes to the window's menu rather than to the box's own
// editing: Ctrl+A selects the page in the frame, Ctrl+Z opens Previous Velms in a Classic Style
// window and Ctrl+U updates the picks in both. Cut, Copy, Paste and Delete stay with the box,
// where the menu items would act on it the same way.
bool menuTakesKey(WindowKind kind, int qtKey, Qt::KeyboardModifiers modifiers);

// A Classic Style window's completion, kept per window: the caret where the last completion
// began and whether the box still holds it.
struct CompletionState
{
    bool CompletionActive = false;
    int CompletionStart = 0;
};

// What the box is to show: text, with selectionLength characters selected from caret.
struct Edit
{
    QString text;
    int caret = 0;
    int selectionLength = 0;
};

// A key with code key was released in the box holding text with the caret at caret. The edit
// to make, if any. Completions come from history.txt in programFolder, read afresh; state is
// the Classic Style window's own (null for a Multi Style window).
std::optional<Edit> completeOnKeyRelease(WindowKind kind, int key, const QString &text, int caret,
                                         CompletionState *state, const QString &programFolder);
} // namespace AddressBox
