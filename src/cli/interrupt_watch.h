#pragma once
// Ctrl+C and SIGTERM during a scan or an export. The work runs on a thread
// of its own while the command's own thread waits for either signal; one
// that comes becomes the Cancel the work asks after each graphic. So an
// interrupted export ends as a cancelled one does in the window: the files
// named so far are complete, nothing half-written stands under a graphic's
// name, and an archive that stood under the chosen name is kept as it was
// (a kill mid-way would leave the temporary file for the next run to clear).

#include <atomic>
#include <functional>

namespace pixtrove::cli {

// Runs work on a thread of its own and waits for it; a SIGINT or SIGTERM
// meanwhile sets cancel. The signal met (the first), or 0 for none. What
// work throws is thrown again here.
int RunInterruptible(std::atomic<bool>& cancel, const std::function<void()>& work);

}  // namespace pixtrove::cli
