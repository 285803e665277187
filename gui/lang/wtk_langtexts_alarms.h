// Texts of the alarm and message window, by language-string id. They are
// shown in English in every language until their translations are supplied.
#pragma once

// Expands to a run of {id, text} initializers for a table of such pairs; the macro makes no table
// and does no lookup of its own. The rows stand in ascending id order but with gaps, such as 34 to
// 72, so a row's place in the list is not its id. Longer messages are cut into pieces under
// neighbouring ids: 132 gives "Cannot change route:" and 133 gives "network is locked", so a
// change to one piece has to read on into the next. No comma follows the last row, so an
// initializer that goes on after the macro has to write that comma itself.
#define WTK_ALARM_ROWS                                                                                                 \
  {29, " is not WGS84"}, {30, "GPS Datum"}, {32, "Exceeded Set limits"}, {33, "Cross Track Error"},                    \
      {34, "be used in conjunction with GPS"}, {72, "Proximity to"}, {73, "waypoint !"}, {74, "Waypoint"},             \
      {75, "overshot"}, {76, "End of"}, {77, "Trip"}, {79, "No More"}, {80, "Zoom Levels"}, {81, "Autozoom?"},         \
      {82, "ENT = Yes"}, {88, "No More WP"}, {89, "Available !"}, {90, "WP Already"}, {91, "Present !"},               \
      {97, "Delete Route?"}, {103, "Mrk Already"}, {104, "Present !"}, {105, "No More Mrk"}, {106, "Available"},       \
      {112, "No Service"}, {113, "Present !"}, {114, "No Service"}, {115, "Chart !"}, {117, "Last Waypoint"},          \
      {118, "Outside View"}, {120, "Delete Mrk.?"}, {121, "Confirm deletion ? ENT = Yes"}, {126, "Updating from"},     \
      {127, "network"}, {130, "Unknown msg"}, {131, "from network"}, {132, "Cannot change route:"},                    \
      {133, "network is locked"}, {134, "Current chart"}, {135, "file no longer"}, {136, "available"},                 \
      {168, "Del Prev Home?"}, {170, "Shutdown the system now ?"}, {204, "Delete WP?"}, {246, "Route Saved !"},        \
      {248, "Distance"}, {249, "Too Long"}, {251, "No Route"}, {252, "Present !"}, {253, "Track"}, {254, "Present !"}, \
      {259, "Reset Trip?"}, {261, "Overwrite?"}, {263, "No WP Present!"}, {293, "No Data"}, {294, "Present!"},         \
      {302, "Can't estimate"}, {303, "tide level"}, {304, "CompactFlash"}, {305, "Not Present"},                       \
      {306, "Cartridge full"}, {307, "File Failure"}, {308, "Bad Cartridge"}, {323, "Reset Wind Ref"},                 \
      {324, "No Valid"}, {325, "Name"}, {330, "Feature"}, {331, "not available"}, {334, "Invalid chart"},              \
      {335, "file"}, {336, "No chart file"}, {337, "available"}, {338, "Delete File?"}, {350, "No Wind Input"},        \
      {351, "No Depth Input"}, {352, "Horizontal Datum Unknown:"}, {353, "This cartography should not"},               \
      {402, "No Target"}, {404, "Marker Disabled !"}, {422, "No Fix Present!"}, {436, "Already in"},                   \
      {437, "this marina"}, {458, "Cannot rotate Aerial Photos"}, {459, "Disable Them? ENT=Yes"},                      \
      {460, "Disable Rotation? ENT=Yes"}, {461, "Cannot show safety contour"}, {462, "over Aerial Photos"},            \
      {463, "Disable Contours? ENT=Yes"}, {464, "Cannot show safety contour or"},                                      \
      {465, "rotate Aerial Photos. Disable"}, {466, "These Functions? ENT=Yes"},                                       \
      {476, "The route, currently on display,"}, {477, "will be deleted and replaced"},                                \
      {478, "The track, currently on display,"}, {479, "will be deleted and replaced"},                                \
      {480, "Markers, currently on display,"}, {481, "will be deleted and replaced"},                                  \
      {507, "Track acquisition shall be stopped   "}, {508, "before recalling a new one      "}, {510, "Unable to"},   \
      {511, "open image"}, {515, "No Current"}, {516, "Route Present!"}, {517, "No Old"}, {518, "Routes Present!"},    \
      {519, "A Route with this name"}, {520, "already exists."}, {521, "ENT to overwrite it."}, {522, "No Marks"},     \
      {523, "Present!"}, {524, "No Old"}, {525, "Marks Present!"}, {526, "Markers Group"}, {527, "Saved!"},            \
      {528, "A Marker Group with this name"}, {529, "already exists."}, {530, "ENT to overwrite it."},                 \
      {531, "Delete All Markers ?"}, {532, "ENT = Yes"}, {533, "No User"}, {534, "Track Present!"}, {535, "No Old"},   \
      {536, "Tracks Present!"}, {537, "Group of Tracks"}, {538, "Saved!"}, {539, "A Group of Tracks with"},            \
      {540, "this name already exist."}, {541, "ENT to overwrite it."}, {542, "Delete Group"}, {543, "of Tracks?"},    \
      {544, "ENT = Yes"}, {545, "Any key to edit"}, {546, "new name"}, {549, "Delete Track?"}, {550, "ENT = Yes"},     \
      {576, "Exit from application"}, {577, "to launch RDV. Confirm?"}, {600, "Fish Alarm"},                           \
      {644, "Restore Default Settings?"}, {645, "Press ENT to Confirm"}, {646, "Enable Fish Finder View"},             \
      {647, "Start Fish Finder"}, {648, "Simulation Mode?"}, {650, "View Not Applicable"}, {651, "Choose FF View"},    \
      {652, "Remember to set the"}, {653, "Fish Symbol"}, {654, "Calibration Depth"}, {655, "Calibration Temp"},       \
      {656, "Calibration Depth and Temp"}, {657, "is applied"}, {658, "Auto Ping Rate selected."},                     \
      {659, "Features not available."}, {660, "Auto Tx Pulse selected."}, {661, "Missed communication"},               \
      {662, "with Fish Finder."}, {663, "Verify the connection."}, {668, "Fish Finder present but"},                   \
      {669, "resource Depth selected is"}, {670, "NMEA. The image showed"}, {671, "could be not according"},           \
      {672, "with the depth received!"}, {673, "resource Temp selected is NMEA."},                                     \
      {674, "resource Depth and Temp selected"}, {675, "is NMEA.The image showed and temp data"},                      \
      {676, "with the depth and temp received!"}, {678, "Simulation Enabled"}, {679, "Command not Enabled."},          \
      {680, "Select Manual"}, {681, "SHALLOW WATER"}, {682, "DEEP WATER"}, {695, "Anchor Alarm!"}, {696, "3D Fix"},    \
      {697, "not available"}, {698, "ENT=Yes"}, {699, "Zoom Not Applicable"}, {776, "WMM Model Expired"},              \
      {777, "Fish Finder Present"}, {834, "Possible collision"}, {835, "with other targets!"},                         \
  {                                                                                                                    \
    836, "Not available coordinates"                                                                                   \
  }
