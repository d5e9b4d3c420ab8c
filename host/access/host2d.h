#pragma once
// The host's 2D drawing API: plain functions on 32-bit references to drawing objects, temporary
// contours, groups and views. A reference of 0 means failure wherever a call returns one.
#include "host/access/host2d_drawing.h"
#include "host/access/host2d_environment.h"
#include "host/access/host2d_geometry.h"
#include "host/access/host2d_macro_objects.h"
#include "host/access/host2d_objects.h"
#include "host/access/host2d_process.h"
#include "host/access/host2d_views.h"
