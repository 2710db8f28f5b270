#pragma once
/* The symbol picker library: one modeless dialog with a grid of double-byte
 * special symbols and a list of control characters. The chosen entry is sent
 * to the input window that the program registered.
 *
 * A window handle is the calling program's widget, passed as an opaque
 * pointer (see platform/win/WindowHandle.h). The library never uses a handle
 * unchecked: a handle that names no live widget names no window, and a
 * registered window that is destroyed is forgotten, never sent to.
 *
 * Every function must be called on the thread of the program's QApplication;
 * without one, or from another thread, they do nothing.
 */

#ifdef __cplusplus
extern "C" {
#endif

typedef void* SymbolWindowHandle;

/* Messages sent to the input window (lParam 0). They travel as the program's
 * window messages across a library boundary (platform/win/LibraryMessage.h). */
enum {
    /* wParam: the index 0 to 31 of the control-character table. */
    SYMBOL_MSG_CONTROL_CHAR = 1588,
    /* wParam: the UTF-16 unit of a symbol chosen in the grid. */
    SYMBOL_MSG_GRID_CHAR = 1589
};

/* Creates the dialog once, as a window of the given parent; later calls do
 * nothing. */
void CreateSymbolDialogInstance(SymbolWindowHandle parent);
/* Shows the dialog, creating it first when it does not exist. */
void ShowSymbolDialog(void);
/* The same as ShowSymbolDialog; the argument is not used. */
void ShowSymbolDlg(int unused);
/* The window that receives the chosen entries, kept before and after the
 * dialog exists; a later call replaces it. A null handle, or one that names
 * no live window, leaves no input window. */
void SetSymbolDialogInputHwnd(SymbolWindowHandle input);

#ifdef __cplusplus
}
#endif
