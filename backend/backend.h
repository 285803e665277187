// NMEA, navigation engine and AIS: what the rest of the plotter may use.
#pragma once

#include "backend/be_pages.h"
#include "backend/be_tasks.h"
#include "backend/nm_sentence.h"
#include "backend/nm_db.h"
#include "backend/nm_decode.h"
#include "backend/nm_encode.h"
#include "backend/ais_input.h"
#include "backend/ais_table.h"
#include "backend/sb_protocol.h"
#include "backend/nm_input_task.h"
#include "backend/nm_output_task.h"
#include "backend/sb_pool.h"
#include "backend/be_nmea_page.h"
#include "backend/be_navdata.h"
#include "backend/be_answer.h"
#include "backend/be_engine.h"
