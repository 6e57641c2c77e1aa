#pragma once

// A warm office: one LibreOffice kept running in the background on this program's private
// profile, so that a conversion hands its job over instead of starting the office suite.

namespace office {

// Starts the warm office in the background when none runs, and returns at once. Does nothing
// when LibreOffice is not installed. Conversions go through it from the moment it is ready;
// when it is gone or hung they convert on their own, within the same time limit. It ends with
// the program (also when the program is killed) or after a quarter of an hour without work.
void StartWarmOffice();

// Ends the warm office and its thread now and waits for both; later StartWarmOffice calls do
// nothing. A program with a Qt application object gets this when that object is destroyed;
// one without calls it before leaving main, so that the office's thread never runs while the
// program's statics are being destroyed.
void StopWarmOffice();

}  // namespace office
