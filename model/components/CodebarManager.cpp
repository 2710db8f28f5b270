#include "model/components/CodebarManager.h"

#include "model/components/ComponentBinaryRecord.h"
#include "platform/datasource/DataSourceList.h"

namespace tk {

CCodebarManager::CCodebarManager(const CCodebarManager& other) : CAttributeManager(other) {}

CCodebarManager::CCodebarManager(const CCodebarManager& other, JqxDevice* dc)
    : CAttributeManager(other)
{
    addOnDevice(dc);
    adoptDataSourceManager(calls().DS_CreateDataSourceManager(u""));
}

void CCodebarManager::SetLeft(float mm)
{
    CAttributeManager::SetLeft(mm);
    calls().JQX_MoveTo(component(), mm, GetTop());
}

bool CCodebarManager::ReadRecordFrom(ByteCursor& in)
{
    return ReadBarcodeRecord(in, *this);
}

void CCodebarManager::PullAttributes()
{
    copyFromEngine();
    FreeDataSourceList(GetDataSourceList());
    calls().DS_GetTextDataSourceList(dataSourceManager(), GetDataSourceList());
}

void CCodebarManager::PushAttributes()
{
    CAttributeManager::PushAttributes();
    calls().DS_SetDataSourceList(dataSourceManager(), GetDataSourceList());
}

} // namespace tk
