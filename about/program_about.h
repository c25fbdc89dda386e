#pragma once
// The program's own about box content: name, description, picture, makers
// and credits.

class TAboutInfo;

void SetProgramAboutInfo(TAboutInfo &about);
