/*
 * Gives the one process-wide centre, built on the first call.
 */
#include "UserNotificationCenter.h"

UserNotificationCenter &UserNotificationCenter::current() {
    static UserNotificationCenter center;
    return center;
}
