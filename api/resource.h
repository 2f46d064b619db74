/* Resource ids, shared by the code and Quorvex.rc. */
#pragma once

#define IDD_TV_NAME 101
#define IDD_PIN_ENTRY 103
#define IDD_IP_ENTRY 105

#define IDC_TV_NAME_LABEL 1001
#define IDC_TV_NAME 1002
#define IDC_PIN 1004
#define IDC_IP_ADDRESS_LABEL 1006
#define IDC_IP_ADDRESS 1007
#define IDC_PORT_LABEL 1008
#define IDC_PORT 1009
