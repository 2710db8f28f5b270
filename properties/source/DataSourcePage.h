#pragma once
// The data-source page and its processing panel, for the text, barcode and
// RFID dialogs. See CDlgChildDataSource.h for how a host builds and connects
// them.

#include "properties/source/CDlgChildDataSource.h"
#include "properties/source/CDlgChildMoreSet.h"
#include "properties/source/DataSourcePageContext.h"
