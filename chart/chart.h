// Chart data access: what the rest of the plotter may use.
#pragma once

#include "chart/dc_file.h"
#include "chart/ch2_record.h"
#include "chart/cha_reader.h"
#include "chart/ch2_mapdir.h"
#include "chart/ch2_text.h"
#include "chart/ch2_layer.h"
#include "chart/ch2_vector.h"
#include "chart/ch2_attr.h"
#include "chart/ch2_source.h"
#include "chart/ctk2r_context.h"
#include "chart/cdt_context.h"
#include "chart/cha_files.h"
#include "chart/cfa_card.h"
