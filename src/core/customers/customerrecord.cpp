/*
 * Builds the customer layout once, on first call, and returns that instance.
 */
#include "core/customers/customerrecord.h"

const RecordLayout &customerLayout()
{
    static const RecordLayout layout("TSchedaCliente", TextEncoding::LengthPrefixed, kCustomerFields);
    return layout;
}
