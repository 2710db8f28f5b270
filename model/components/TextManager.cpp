#include "model/components/TextManager.h"

#include "model/components/ComponentBinaryRecord.h"
#include "platform/datasource/DataSourceList.h"

namespace tk {

CTextManager::CTextManager(const CTextManager& other) : CAttributeManager(other) {}

CTextManager::CTextManager(const CTextManager& other, JqxDevice* dc) : CAttributeManager(other)
{
    addOnDevice(dc);
    adoptDataSourceManager(calls().DS_CreateDataSourceManager(u""));
}

TextAttributeRecord* CTextManager::GetStyle()
{
    return &record_;
}

void CTextManager::SetName(std::u16string_view name)
{
    CAttributeManager::SetName(name);
    StoreAttributes();
}

bool CTextManager::ReadRecordFrom(ByteCursor& in)
{
    return ReadTextRecord(in, *this);
}

void CTextManager::PullAttributes()
{
    if (component() == 0)
        return;
    copyFromEngine();
    FreeDataSourceList(GetDataSourceList());
    calls().DS_GetTextDataSourceList(dataSourceManager(), GetDataSourceList());
}

void CTextManager::PushAttributes()
{
    CAttributeManager::PushAttributes();
    calls().DS_SetDataSourceList(dataSourceManager(), GetDataSourceList());
}

std::u16string CTextManager::SetStyle(std::int32_t style)
{
    record_.set(TextAttributeRecord::Style, style);
    return {};
}

} // namespace tk
