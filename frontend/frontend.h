// Front-end core: what the rest of the plotter may use.
#pragma once

#include "frontend/fd_heap.h"
#include "frontend/fe_tasks.h"
#include "frontend/fe_chart_services.h"
#include "frontend/fe_locks.h"
#include "frontend/fe_view_request.h"
#include "frontend/fe_scheme.h"
