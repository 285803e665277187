// Least forms of what the front end calls of routes, marks and tracks at
// start and in its loop; routes, marks and tracks replace them. The go-to
// lists and tracks do nothing.
#include "userdata/ud_frontend_calls.h"

