#pragma once

#include <QStringList>

// The province codes offered by the province boxes of customers and quotes, in the order of their
// lists ("EE" stands for a foreign country). Any other two characters may still be typed.
const QStringList &provinceCodes();
