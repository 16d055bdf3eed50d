// The lower layer of the folder layers check's own test: its second include reaches up.
#pragma once
#include "low/uses_high.h"
#include "high/top.h"
