/*
 * Turns a share request into a log line and, when platform services are at hand, into clipboard
 * text. The overload without services takes them from the running engine and passes null when
 * there is none. The other one logs before it looks at the services, so a request leaves a trace
 * even when nothing can be copied.
 */
#include "sdk/share/ShareSheet.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"

namespace kagi::sdk {

std::string ShareSheet::ClipboardText(std::string_view title, std::string_view subject,
                                      const std::optional<std::string>& text) {
    std::string out;
    out.append(title).append("\n").append(subject);
    // A text that is given but empty still adds its line break.
    if (text) out.append("\n").append(*text);
    return out;
}

void ShareSheet::Open(std::string_view title, std::string_view subject, const std::optional<std::string>& text) {
    Engine* engine = Engine::Current();
    Open(engine ? engine->GetDevice().services : nullptr, title, subject, text);
}

void ShareSheet::Open(Services* services, std::string_view title, std::string_view subject,
                      const std::optional<std::string>& text) {
    std::string line = "Share: title \"" + std::string(title) + "\", subject \"" + std::string(subject) + "\"";
    line += text ? ", text \"" + *text + "\"" : ", no text";
    Log::Info(line);
    if (services == nullptr) {
        Log::Warning("Share: no platform services; nothing was put on the clipboard");
        return;
    }
    services->SetClipboard(ClipboardText(title, subject, text));
}

}  // namespace kagi::sdk
