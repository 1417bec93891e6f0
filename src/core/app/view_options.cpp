#include "core/app/view_options.h"

#include "core/app/program.h"
#include "core/base/setting_keys.h"

namespace pixtrove {

bool ToggleShowOrigin(Program& program) {
  bool& on = program.viewer.ShowOrigin;
  on = !on;
  program.Settings.WriteSetting(kShowOriginKey.Name, on ? "1" : "0");
  return on;
}

}  // namespace pixtrove
