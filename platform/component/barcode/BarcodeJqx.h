#pragma once
// The barcode side of the component engine's flat calls.
//
// JQX_Encode on a barcode returns 0 when the content encodes (warnings
// included) and the library's error code (a positive number) when it does
// not; the component then draws as a crossed frame with the reason.

#include "platform/component/Jqx.h"

#include <QString>

// The library's error or warning text for the barcode's current record and
// content, for the barcode dialog; empty when there is none. *code gets the
// library's result (0, a warning below 5, or an error).
int JQX_GetEncodeError(tk::JqxHandle h, QString* text, int* code = nullptr);
