/*
 * Defines the lcHttp category, which logging rules select as "quorvel.http".
 */
#include "http/http_log.h"

Q_LOGGING_CATEGORY(lcHttp, "quorvel.http")
