#pragma once
// What the print job needs of one label view (one face of the label): its
// records, its components for drawing, and its variable data. A label view
// gives the job one of these; tests give their own.
//
// Threads: the job calls everything here on its own thread, except
// promptKeyboardData, which it calls through the user-interface thread. The
// job holds lock() while it reads or changes the face's records, components
// and data, and never sends a window message while it holds it.

#include "platform/component/Jqx.h"
#include "platform/records/PageRecord.h"
#include "platform/records/PrintSettingsBlock.h"

#include <cstdint>
#include <mutex>
#include <vector>

class QObject;

namespace tk::print {

class PrintFace
{
public:
    virtual ~PrintFace() = default;

    // The lock that keeps the face's painting away while the job works on it.
    virtual std::unique_lock<std::mutex> lock() = 0;

    virtual PageRecord& pageRecord() = 0;
    virtual PrintSettingsBlock& printSettings() = 0;
    virtual int dotsPerMm() const = 0;

    // Engine handles, in drawing order: decorations first, then components.
    virtual std::vector<JqxHandle> decorationHandles() = 0;
    virtual std::vector<JqxHandle> componentHandles() = 0;

    // IncreaseSerialData: every database connection steps to its next record,
    // then every component's data sources step on (and the component takes
    // its list of sources again, so a stale copy never undoes the step).
    virtual void increaseSerialData() = 0;
    // Recomputes every component's content from its sources and lays it out.
    virtual void refreshContent() = 0;
    // Asks for the keyboard values of this face; runs on the interface
    // thread. -1 cancel, 0 nothing to ask, 1 answered.
    virtual int promptKeyboardData() = 0;
    // Asks the face's window to paint again (posted, never waited for).
    virtual void requestRepaint() {}

    // The user value of the face's printer links (a status receiver token).
    virtual std::uintptr_t statusUser() const { return 0; }

    // Set by the print command when the out-of-paper sensor setting is due.
    int pendingSensor = 0;
    // The batch-cut flag the setup text keeps.
    int batchCut = 0;
};

} // namespace tk::print
