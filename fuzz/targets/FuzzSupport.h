// What the fuzz targets share: a quiet engine log and a private writable
// folder, set up once per process.
#pragma once

#include <string>

namespace silkora::fuzz {

// Sends the engine's log nowhere (it would drown the fuzzer's output).
void quietLog();
// A fresh temporary folder (ending with '/') that is the engine's writable path.
const std::string& privateWritableFolder();
// Points every HTTP transfer at a closed port on this machine, so a URL taken
// from fuzzed bytes never reaches a network.
void keepTransfersLocal();
// Waits for every transfer sent so far and runs its handler, as the frame
// loop would, so requests do not pile up from one input to the next.
void settleTransfers();
// All three set-ups the targets of the game document need: a quiet log, a
// private writable folder and transfers kept on this machine.
void isolateDocumentService();

}  // namespace silkora::fuzz
