#pragma once

// Inside a catch block of a failed pay or completion: an error toast with the
// failure's message, and the failure goes on to the error reporter.
void reportPayFailure();
