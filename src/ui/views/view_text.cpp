#include "ui/views/view_text.h"

#include "ui/localisation.h"

namespace qq {

QString t(const Workspace& workspace, std::u16string_view english) {
  return qs(translate(workspace.window().language(), english));
}

}  // namespace qq
