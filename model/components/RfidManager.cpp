#include "model/components/RfidManager.h"

#include "platform/datasource/DataSourceList.h"

namespace tk {

CRfidManager::CRfidManager(const CRfidManager& other) : CAttributeManager(other) {}

CRfidManager::CRfidManager(const CRfidManager& other, JqxDevice* dc) : CAttributeManager(other)
{
    addOnDevice(dc);
}

void CRfidManager::SetRfidLink(std::int32_t link)
{
    record_.set(RfidAttributeRecord::RfidLink, link);
}

std::int32_t CRfidManager::GetRfidLink() const
{
    return record_.get(RfidAttributeRecord::RfidLink);
}

void CRfidManager::LoadAttributes() {}
void CRfidManager::StoreAttributes() {}

void CRfidManager::PullAttributes()
{
    if (component() == 0)
        return;
    copyFromEngine();
    FreeDataSourceList(GetDataSourceList());
    calls().DS_GetTextDataSourceList(dataSourceManager(), GetDataSourceList());
}

void CRfidManager::PushAttributes()
{
    CAttributeManager::PushAttributes();
    calls().DS_SetDataSourceList(dataSourceManager(), GetDataSourceList());
}

} // namespace tk
