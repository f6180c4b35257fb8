/*
 * Turns each request into one log line; no browser, file or clipboard is touched.
 */
#include "platform/core/Log.h"
#include "platform/services/Services.h"

namespace sky {

void LoggingServices::OpenURL(const std::string& url) { Log("Open URL ", url); }
void LoggingServices::Share(const std::string& text) { Log("Share ", text); }

}  // namespace sky
