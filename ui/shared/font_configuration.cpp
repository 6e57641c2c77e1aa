#include "ui/shared/font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace ui {

std::future<void> LoadFontConfigurationInBackground() {
    // FcInit keeps the first configuration loaded as the process's current one; fontconfig
    // allows it on any thread.
    return std::async(std::launch::async, [] { FcInit(); });
}

}  // namespace ui
