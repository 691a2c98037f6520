// The spelling check as the rest of the program sees it: its settings, start and end, and the command.
#pragma once

#include "platform/base/types.h"

#include <string>
#include <vector>

namespace luma {

using platform::HWND;

struct Chart;

/// A bit of gAppSettings.spellOptions, which takes effect at once.
inline constexpr int kSpellIgnoreNumbers = 0x1;

/// The owner of the Spelling dialog; null for the frame.
inline HWND gSpellOwner;

/// At start-up: reads the languages and makes the session. When it fails, say Str::SpellInitFailed.
[[nodiscard]] bool StartSpelling();
/// At exit: saves the user dictionary and ends the session.
void EndSpelling();
bool IsSpellingAvailable();

/// The command. Does nothing unless spelling is available.
void RunSpellCheck(Chart& chart);

// For the options dialog, also while a check runs. Both store the new setting, or show why they cannot.
std::vector<std::string> GetSpellLanguageNames();
/// `index` counts from 0.
bool ChangeSpellLanguage(HWND owner, int index);
bool ChangeUserDictionary(HWND owner, const std::string& path);

/// The Spell Checking Options dialog. Answers whether the user chose OK.
bool RunSpellOptionsDialog(HWND owner);

} // namespace luma
