#pragma once
// The geometry and volume serial number of a drive, for the "Detail" button.
#include <cstdint>
#include <string>

// "Cyls=80 Heads=2 sec/trk=18 total sectors=2880 Serial No is 0" for a
// one-based drive (1 = A): the device parameters, the sum of the small and
// large total-sector counts, and the media ID's serial number as a signed
// number (0 when the drive reports none). " " when the drive does not exist
// or reports no device parameters.
std::string DriveGeometryText(uint8_t drive);
