// The installed package required from CommonJS.
import quorv = require('quorv');

export const keys: { secretKey: string; publicKey: string } = quorv.bbsIetfKeygen(new Uint8Array(32));
