#pragma once
// Where a label view reaches its database dialogs.

#include "platform/records/DbConnectionRecord.h"
#include "properties/database/DbDialogHooks.h"

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace tk {

class LabelDocument;

// Runs the database wizard. The new connection, when it ended with Finish;
// its handle then belongs to the caller.
std::optional<DbConnectionRecord> RunDbWizard(std::vector<std::u16string> takenNames,
                                              QWidget* parent, const DbDialogHooks& hooks = {});

// Runs the database settings dialog over a copy of a list: the edited list
// after OK, nothing after Cancel (the connections the dialog made are then
// released).
std::optional<std::vector<DbConnectionRecord>>
RunDbSettings(std::vector<DbConnectionRecord> records, QWidget* parent,
              const DbDialogHooks& hooks = {});

// The database-settings command of a label view: the dialog over a copy of
// the document's connections, taken back after OK (the label is then
// modified when the list changed), and every database source then linked to
// the connection of the name it holds. After the dialog, whatever its end,
// every connection is given its record again and reads its current record,
// and every component's content is computed anew. True after OK.
bool EditDatabaseSettings(LabelDocument& document, QWidget* parent,
                          const DbDialogHooks& hooks = {});

} // namespace tk
