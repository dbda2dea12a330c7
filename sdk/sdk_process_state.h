// ResetSdkProcessState: puts all process-wide SDK state back as it is at start
// (the analytics queue, the analytics manager, the configuration record and keys, the
// dispatcher's queues, the review ticket, the kept SDKMgr). For tests and benchmarks that run
// the start-up more than once in one process; the registered ad layer stays.
#pragma once

void ResetSdkProcessState();
