#pragma once
// A component manager wraps one component of the engine: it owns the engine
// component and the component's data-source manager (both released by the
// destructor), mirrors the component's attribute record and its list of
// variable-data sources, and keeps the links to the components whose content
// it shows through object sources and to those that show its content.
//
// The lists of sources and dependants hold managers that someone else owns.
// Links are made both ways (a source lists its dependant and the dependant
// its source); a manager that goes away removes itself from the lists of the
// managers it is linked with, so no list is left holding a freed manager.
//
// The data-source list is a mirror of the data-source library's own copy. The
// operations that make the library change its copy (stepping to the next label,
// editing the content in place) take the mirror again straight after, so that
// a later push never undoes them.

#include "model/components/ComponentCalls.h"
#include "platform/component/ComponentKind.h"
#include "platform/component/Jqx.h"
#include "platform/records/AttributeRecords.h"
#include "platform/records/DataSourceRecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

class ByteCursor;
class CComponentManager;

using ComponentManagerList = std::vector<CComponentManager*>;

// Size of the wide buffer the content of a component is read into (4096 bytes).
constexpr std::size_t kContentBufferUnits = 2048;

class CComponentManager
{
public:
    CComponentManager(const CComponentManager&) = delete;
    CComponentManager& operator=(const CComponentManager&) = delete;

    // Releases the data-source manager, then the engine component.
    virtual ~CComponentManager();

    // The text record whose Style field (with Mirror and Inverse after it) the
    // style pages edit; null for every kind but text.
    virtual TextAttributeRecord* GetStyle();
    virtual float GetLeft() const;
    virtual void SetLeft(float mm);
    virtual float GetTop() const;
    virtual void SetTop(float mm);
    virtual float GetSpareValue1() const;
    virtual float GetSpareValue2() const;
    virtual float GetAngle() const;
    virtual void SetAngle(float radians);
    virtual void SetName(std::u16string_view name);
    virtual std::u16string GetName() const;
    virtual void SetPrintVariable(std::int32_t flag);
    virtual bool IsPrintVariable() const;
    virtual void SpareText(std::u16string_view text);
    virtual void SpareOperation();
    virtual void SetRfidLink(std::int32_t link);
    virtual std::int32_t GetRfidLink() const;
    // Reads this kind's binary component record (after its kind word); false,
    // the manager unchanged, when the kind has no reader or the record is bad.
    virtual bool ReadRecordFrom(ByteCursor& in);
    // Empties the source list, and takes this manager out of the dependent
    // lists of those sources.
    virtual void ClearSourceList();
    // Hands the data-source list to the library (DS_SetDataSourceList).
    virtual void PushDataSources();
    // Engine to manager: the record, and for the kinds with data sources the
    // list from the library.
    virtual void PullAttributes();
    // Manager to engine: the record, and the data-source list.
    virtual void PushAttributes();
    virtual DataSourceList& GetDataSourceList();
    virtual ComponentManagerList& GetSourceList();
    virtual ComponentManagerList& GetDependentList();
    // The engine's record into the manager's record.
    virtual void LoadAttributes();
    // The manager's record into the engine's own record, without a call.
    virtual void StoreAttributes();

    // A detached copy of the same kind: the record and a deep copy of the data
    // sources, no engine component. Null for RFID and unknown kinds.
    std::unique_ptr<CComponentManager> Clone() const;

    ComponentKind kind() const { return kind_; }
    JqxHandle component() const { return component_; }
    Handle dataSourceManager() const { return dataSource_; }
    const DataSourceList& dataSources() const { return sources_; }
    const ComponentManagerList& sourceList() const { return sourceList_; }
    const ComponentManagerList& dependentList() const { return dependentList_; }

    // Takes ownership of an engine component or a data-source manager,
    // releasing the one held before.
    void adoptComponent(JqxHandle h);
    void adoptDataSourceManager(Handle h);

    // The two counters; copy functions set the first to the number of data
    // sources before they push.
    std::int32_t dataSourceCount() const { return counters_[0]; }
    void setDataSourceCount(std::int32_t n) { counters_[0] = n; }
    std::int32_t spareCounter() const { return counters_[1]; }

    // One printed label: the library steps the sources on, and the mirror is
    // taken again. False when the manager has no data-source manager.
    bool IncreaseParameters();
    // In-place editing: the text goes into the index-th screen source of the
    // library's list, and the mirror is taken again.
    bool SetContentText(int index, std::u16string_view text);
    // Replaces the mirror by the library's list (nothing without a manager).
    void ReloadDataSourceList();

protected:
    explicit CComponentManager(ComponentKind kind);
    // A detached copy: kind and data sources, no handles and no links.
    CComponentManager(const CComponentManager& other, ComponentKind kind);

    ComponentCalls& calls() const { return componentCalls(); }

private:
    void unlinkEverywhere();

    ComponentKind kind_;
    JqxHandle component_ = 0;
    Handle dataSource_ = 0;
    DataSourceList sources_;
    ComponentManagerList sourceList_;
    ComponentManagerList dependentList_;
    std::int32_t counters_[2] = {0, 0};
};

} // namespace tk
