// A header of the upper of two layers, for the folder layers check's own test.
#pragma once
