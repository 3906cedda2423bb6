// The numbers of the program's resources, shared by the resource script and the code.
#pragma once

// The first icon is also the icon of the program file.
#define NUBERIKA_WINDOW_ICON 1
#define NUBERIKA_TILE_DRAG_ICON 2
#define NUBERIKA_SLOT_DRAG_ICON 3
#define NUBERIKA_TILE_DRAG_ICON_2X 4
#define NUBERIKA_SLOT_DRAG_ICON_2X 5

#define NUBERIKA_BUTTON_CURSOR 11
#define NUBERIKA_TILE_CURSOR 12
#define NUBERIKA_BUTTON_CURSOR_2X 13
#define NUBERIKA_TILE_CURSOR_2X 14

#define NUBERIKA_PANEL_PICTURE 21
#define NUBERIKA_PANEL_PICTURE_2X 22
