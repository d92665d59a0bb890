/*
 * Names plain int codes, so the compiler accepts any other int as a TModalResult too.
 */
#pragma once
// Modal results of forms, dialogs and buttons.
using TModalResult = int;

// A new TForm holds this value.
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
