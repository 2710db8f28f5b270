#pragma once
// The numbered window messages that pass between the program's classes.
//
// The numbers are kept as they are: they are what each receiver switches on,
// and a message keeps its meaning wherever it travels. Every one of them is
// sent (tk::win::SendMessage), none is registered; see Message.h for how a
// message is carried.

#include <cstdint>

namespace tk::win {

using MessageId = std::uint32_t;

// --- Label view to its work area --------------------------------------------
// wParam, lParam: pointers to two ints, the label origin less the scroll
// position, across and down, in view pixels.
inline constexpr MessageId WM_WA_RULER_ORIGIN = 2025;
// wParam, lParam: pointers to two floats, pixels per millimetre across and down.
inline constexpr MessageId WM_WA_RULER_SCALE = 2026;
// Sent by nobody the work area knows; it answers 0 and does nothing.
inline constexpr MessageId WM_WA_RESERVED_2027 = 2027;
// wParam: the label view that was pressed.
inline constexpr MessageId WM_WA_ACTIVE_VIEW = 2028;
inline constexpr MessageId WM_WA_RESERVED_2029 = 2029;
// wParam: pointer to the sender's whole page (its page object: the record
// and the decoration pictures beside it), applied to the other label views.
inline constexpr MessageId WM_WA_APPLY_PAGE = 2030;
// The print dialog closed with OK: open the print progress dialog.
inline constexpr MessageId WM_WA_START_PRINT = 2031;
// wParam 1: the label has two faces; any other value: one.
inline constexpr MessageId WM_WA_VIEW_COUNT = 2032;
// Open the page setting dialog of the active view (wParam: the sender's
// two-views flag, not used).
inline constexpr MessageId WM_WA_PAGE_SETTING = 2033;

// --- Print job, work area and print progress dialog -------------------------
// wParam pages done so far, lParam pages in all.
inline constexpr MessageId WM_PRINT_PAGE_DONE = 12025;
// The job ended, however it ended (0, 0).
inline constexpr MessageId WM_PRINT_JOB_END = 12026;
// Bands are being sent.
inline constexpr MessageId WM_PRINT_SENDING = 12027;
// One label view's part of a page went out.
inline constexpr MessageId WM_PRINT_TICK = 12028;
// wParam: the progress dialog, which is ready for the job to start.
inline constexpr MessageId WM_PRINT_PROGRESS_READY = 12029;
// lParam: the interface text id of the printer's status.
inline constexpr MessageId WM_PRINTER_STATUS = 12030;

// --- Printer list to the main frame -----------------------------------------
// wParam: pointer to the number of records, lParam: the printers' records.
inline constexpr MessageId WM_DEVICE_LIST_CHANGED = 13958;

// --- Spin edit to its page (wParam: the spin edit's control id, lParam 0) ---
// The spin button's lower arrow: the value goes down.
inline constexpr MessageId WM_SPINEDIT_DOWN = 1147;
// The upper arrow: the value goes up.
inline constexpr MessageId WM_SPINEDIT_UP = 1148;
// The edit's text changed.
inline constexpr MessageId WM_SPINEDIT_CHANGED = 1149;

// --- Page setting pages to their dialog -------------------------------------
// Repaint the preview.
inline constexpr MessageId WM_PAGE_PREVIEW_CHANGED = 1124;
// Repaint the preview; wParam, lParam: page width and height in whole mm.
inline constexpr MessageId WM_PAGE_PREVIEW_RESIZED = 1125;

// --- Dialog pages to their host ----------------------------------------------
// Enter in a page: the host ends with OK.
inline constexpr MessageId WM_PAGE_OK = 1315;
// Escape in a page: the host ends with Cancel.
inline constexpr MessageId WM_PAGE_CANCEL = 1316;
// Data-source page to the text host: wParam the control that has the focus.
inline constexpr MessageId WM_DSPAGE_FOCUS = 1317;
// Data-source page to its host: wParam 1 widens the host to show the
// processing panel, 0 narrows it; lParam the data-source record to edit.
inline constexpr MessageId WM_DSPAGE_WIDEN = 1318;
// As WM_DSPAGE_WIDEN without changing the width: wParam the record (null
// clears it).
inline constexpr MessageId WM_DSPAGE_RECORD = 1319;

// --- Symbol picker to the edit registered with it ---------------------------
// wParam: index 0 to 31 of the control-character table.
inline constexpr MessageId WM_SYMBOL_CHOSEN = 1588;

} // namespace tk::win
