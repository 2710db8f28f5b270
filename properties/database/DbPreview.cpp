#include "properties/database/DbPreview.h"

#include "platform/database/Database.h"
#include "platform/language/Language.h"

namespace tk {

DbPreview ReadDbPreview(const DbStructRecord& source, int maxRows,
                        const std::function<std::int32_t()>& createConnection)
{
    DbPreview out;
    const std::int32_t handle = createConnection();
    DbStructRecord s = source;
    s.set(DbStructRecord::CurrentRecord, 0);
    s.set(DbStructRecord::Direction, 1);
    s.set(DbStructRecord::Step, 1);
    s.set(DbStructRecord::ChangeFrequency, 1);
    s.set(DbStructRecord::ChangeCount, 0);
    s.set(DbStructRecord::AutoReset, 0);
    std::vector<DbFieldEntry> fields;
    if (handle == 0 || Ado_SetDbStruct(handle, s) != 0) {
        // No connection, or a handle that names none.
        out.error = LangText(45140).toStdU16String();
    } else if (Ado_Open(handle, 0) != 0 || Ado_GetDbFieldList(handle, fields) < 0) {
        out.error = Ado_GetLastError(handle);
    } else {
        for (const DbFieldEntry& f : fields)
            out.fields.push_back(f.name);
        for (int i = 0; i < maxRows && Ado_UpdateRecord(handle) == 0; ++i) {
            std::vector<std::u16string> row;
            for (const DbFieldEntry& f : fields)
                row.push_back(Ado_GetFieldValue(handle, f.name));
            out.rows.push_back(std::move(row));
            Ado_IncreaseParameter(handle);
        }
    }
    // Without effect for a handle that names nothing.
    Ado_ReleaseInstance(handle);
    return out;
}

} // namespace tk
