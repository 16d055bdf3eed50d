// The window's geometry record and the text positions of the lines it shows.
#include "window/window_geometry.h"

namespace lumo {

win_state_t win_state = {0, 23, 0, 0, 0, 0};
textpos top_pos = 0;
textpos bottom_pos = 0;
textpos home_pos = 0;

}  // namespace lumo
