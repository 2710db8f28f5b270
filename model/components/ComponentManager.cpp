/*
 * Holds what the kinds of manager share: ownership of the two handles, links between managers, the
 * mirror of the library's data sources, and cloning. A data-source handle is listed in the
 * object-source registry from adoption until just before its release, so a lookup by handle meets
 * only managers that still hold it. Links are stored as raw pointers on both sides, so each change
 * to one side has its counterpart on the other. The accessors here are neutral defaults that a
 * kind overrides where it has something to offer.
 */
#include "model/components/ComponentManager.h"

#include "model/components/BoxManager.h"
#include "model/components/CodebarManager.h"
#include "model/components/EllipseManager.h"
#include "model/components/LineManager.h"
#include "model/components/ObjectSourceRegistry.h"
#include "model/components/PictureManager.h"
#include "model/components/TextManager.h"
#include "platform/datasource/DataSourceList.h"

#include <algorithm>

namespace tk {

namespace {

// Drops every occurrence, so a manager linked twice is gone after one call. The pointer is
// compared but not followed.
void removeFrom(ComponentManagerList& list, const CComponentManager* m)
{
    list.erase(std::remove(list.begin(), list.end(), m), list.end());
}

} // namespace

CComponentManager::CComponentManager(ComponentKind kind) : kind_(kind) {}

// The counters start at 0 along with the handles and links, so dataSourceCount() does not match
// the copied list until it is set.
CComponentManager::CComponentManager(const CComponentManager& other, ComponentKind kind)
    : kind_(kind), sources_(other.sources_)
{
    for (DataSource& src : sources_)
        src.rec.clearSlots();
}

CComponentManager::~CComponentManager()
{
    // Must come first: the two lists are the only way to reach the managers that still point here,
    // and they are cleared below.
    unlinkEverywhere();
    if (dataSource_ != 0) {
        // Unlisted before the release, so that find() cannot return this manager for a handle the
        // library has already given up.
        objectsources::remove(dataSource_, this);
        calls().DS_ReleaseDataSourceManager(dataSource_);
    }
    if (component_ != 0)
        calls().JQX_ReleaseComponent(component_);
    FreeDataSourceList(sources_);
    sourceList_.clear();
    dependentList_.clear();
}

// Changes the other managers' lists only; this manager's own lists keep their pointers until the
// destructor clears them.
void CComponentManager::unlinkEverywhere()
{
    for (CComponentManager* s : sourceList_)
        if (s && s != this)
            removeFrom(s->dependentList_, this);
    for (CComponentManager* d : dependentList_)
        if (d && d != this)
            removeFrom(d->sourceList_, this);
}

// Adopting the handle already held releases nothing. With 5 held, adopting 7 releases 5, and
// adopting 0 releases it and leaves the manager without a component.
void CComponentManager::adoptComponent(JqxHandle h)
{
    if (component_ != 0 && component_ != h)
        calls().JQX_ReleaseComponent(component_);
    component_ = h;
}

void CComponentManager::adoptDataSourceManager(Handle h)
{
    // Without this return, adopting the same handle again would release it and then keep it as if
    // it were live.
    if (dataSource_ == h)
        return;
    if (dataSource_ != 0) {
        objectsources::remove(dataSource_, this);
        calls().DS_ReleaseDataSourceManager(dataSource_);
    }
    dataSource_ = h;
    // For 0 this lists nothing, so adopting 0 just gives up the old handle.
    objectsources::add(h, this);
}

// ---- The base versions: nothing, 0 or null -------------------------------

TextAttributeRecord* CComponentManager::GetStyle()
{
    return nullptr;
}
float CComponentManager::GetLeft() const
{
    return 0;
}
void CComponentManager::SetLeft(float) {}
float CComponentManager::GetTop() const
{
    return 0;
}
void CComponentManager::SetTop(float) {}
float CComponentManager::GetSpareValue1() const
{
    return 0;
}
float CComponentManager::GetSpareValue2() const
{
    return 0;
}
float CComponentManager::GetAngle() const
{
    return 0;
}
void CComponentManager::SetAngle(float) {}
void CComponentManager::SetName(std::u16string_view) {}
std::u16string CComponentManager::GetName() const
{
    return {};
}
void CComponentManager::SetPrintVariable(std::int32_t) {}
bool CComponentManager::IsPrintVariable() const
{
    return false;
}
void CComponentManager::SpareText(std::u16string_view) {}
void CComponentManager::SpareOperation() {}
void CComponentManager::SetRfidLink(std::int32_t) {}
std::int32_t CComponentManager::GetRfidLink() const
{
    return 0;
}
bool CComponentManager::ReadRecordFrom(ByteCursor&)
{
    return false;
}

void CComponentManager::ClearSourceList()
{
    // Links are kept both ways, so that a manager that goes away can find
    // every list that names it.
    for (CComponentManager* s : sourceList_)
        if (s && s != this)
            removeFrom(s->dependentList_, this);
    sourceList_.clear();
}

void CComponentManager::PushDataSources()
{
    calls().DS_SetDataSourceList(dataSource_, GetDataSourceList());
}

void CComponentManager::PullAttributes() {}
void CComponentManager::PushAttributes() {}

DataSourceList& CComponentManager::GetDataSourceList()
{
    return sources_;
}
ComponentManagerList& CComponentManager::GetSourceList()
{
    return sourceList_;
}
ComponentManagerList& CComponentManager::GetDependentList()
{
    return dependentList_;
}

void CComponentManager::LoadAttributes() {}
void CComponentManager::StoreAttributes() {}

// ---- Data sources --------------------------------------------------------

void CComponentManager::ReloadDataSourceList()
{
    // A manager without a handle, such as a detached copy, keeps the sources it has instead of
    // losing them to the free below.
    if (dataSource_ == 0)
        return;
    FreeDataSourceList(sources_);
    calls().DS_GetTextDataSourceList(dataSource_, sources_);
}

bool CComponentManager::IncreaseParameters()
{
    if (dataSource_ == 0)
        return false;
    // The result is kept while the mirror is reloaded, and the reload happens on failure too, so
    // the mirror follows the library either way.
    const bool ok = calls().DS_ParameterIncrease(dataSource_);
    ReloadDataSourceList();
    return ok;
}

// The index is passed on unchecked; whether it fits is for the library to answer through the
// result.
bool CComponentManager::SetContentText(int index, std::u16string_view text)
{
    if (dataSource_ == 0)
        return false;
    const bool ok = calls().DS_SetContent(dataSource_, index, text);
    ReloadDataSourceList();
    return ok;
}

// ---- Clone ---------------------------------------------------------------

std::unique_ptr<CComponentManager> CComponentManager::Clone() const
{
    // The copy constructor needs the concrete class, so the kind picks it and the cast confirms
    // it. An object whose class does not match its kind gives null instead of a bad copy. A new
    // kind needs its own case here.
    switch (kind_) {
    case ComponentKind::Text:
        if (auto* m = dynamic_cast<const CTextManager*>(this))
            return std::make_unique<CTextManager>(*m);
        break;
    case ComponentKind::Barcode:
        if (auto* m = dynamic_cast<const CCodebarManager*>(this))
            return std::make_unique<CCodebarManager>(*m);
        break;
    case ComponentKind::Line:
        if (auto* m = dynamic_cast<const CLineManager*>(this))
            return std::make_unique<CLineManager>(*m);
        break;
    case ComponentKind::Box:
        if (auto* m = dynamic_cast<const CBoxManager*>(this))
            return std::make_unique<CBoxManager>(*m);
        break;
    case ComponentKind::Ellipse:
        if (auto* m = dynamic_cast<const CEllipseManager*>(this))
            return std::make_unique<CEllipseManager>(*m);
        break;
    case ComponentKind::Picture:
        if (auto* m = dynamic_cast<const CPictureManager*>(this))
            return std::make_unique<CPictureManager>(*m);
        break;
    default:
        break;
    }
    return nullptr;
}

} // namespace tk
