#pragma once

class TourDriver;

// The promotions tab: browsing and opening a card while logged out, where "申请" asks for the login (ends
// back on the tab, still logged out); and, once logged in, an application accepted and a second one refused.
void walkPromotionsLoggedOut(TourDriver &tour);
void walkPromotionsApplying(TourDriver &tour);
